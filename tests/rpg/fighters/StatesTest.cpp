#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/animation/MecanimAnimationCore.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;
using namespace rpg;

namespace {

// Status takes its states as plain ints, so the enum values are cast once here.
constexpr int kPoison = static_cast<int>(AbStat::Poison);
constexpr int kSilence = static_cast<int>(AbStat::Silence);
constexpr int kStun = static_cast<int>(AbStat::Stun);
constexpr int kWeb = static_cast<int>(AbStat::WebbedUp);

// A state-machine animation that records the states it is told to play.
class PlayAnimProbe : public common::MecanimAnimationCore {
 public:
  static constexpr const char* kTypeName = "PlayAnimProbe";
  void Start() override {}
  void Update() override {}
  void PlayAnim(const std::string& anim) override { played.push_back(anim); }
  std::vector<std::string> played;
};

class StatesTest : public ::testing::Test {
 protected:
  // Makes a new object on each call, so one test can hold several independent fighters in the same
  // world.
  Status& fighter() {
    GameObject& o = world.createObject("Fighter");
    return *o.addComponent<Status>();
  }
  int childCount(Status& s) { return s.transform().childCount(); }
  World world;
};

// Recomputes each roll outside Status and expects the same outcome. Resistance 50 leaves a chance
// of 50, so the stun takes when the roll is 50 or less; resistance -20 gives 120, which no roll
// exceeds.
TEST_F(StatesTest, ResistanceRollsWithASeededRandom) {
  for (int resistance : {0, 50, 99, 100, 150, -20}) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "resistance " << resistance << " seed " << seed);
      // A new fighter per seed is needed: a stun still in force would make the next application do
      // nothing.
      Status& s = fighter();
      s.statusResist.stunResist = resistance;
      world.random().seed(seed);
      // Same seed, same first number. This holds only while ApplyAbnormalStat makes its roll the
      // first draw after the seeding.
      Random mirror(seed);
      const int chance = 100 - resistance;
      // The test for at least 1 matters at resistance 100: the chance is 0, and a roll of 0 would
      // otherwise let the stun through.
      const bool takes = chance >= 1 && chance >= mirror.range(0, 100);
      s.ApplyAbnormalStat(kStun, 1);
      EXPECT_EQ(s.stun, takes);
      EXPECT_EQ(s.freeze, takes);
      if (resistance <= 0) {
        EXPECT_TRUE(s.stun);
      }
      if (resistance >= 100) {
        EXPECT_FALSE(s.stun);
      }
    }
  }
}

TEST_F(StatesTest, ResistanceFieldsBelongToTheirStates) {
  Status& s = fighter();
  // With every field at 100 the chance is 0 for all four states, so no seed is needed for a
  // certain result.
  s.statusResist = {100, 100, 100, 100};
  for (int id : {kPoison, kSilence, kStun, kWeb}) s.ApplyAbnormalStat(id, 3);
  EXPECT_FALSE(s.poison || s.silence || s.stun || s.web || s.freeze);
  // Only this field drops, giving silence a chance of 100; had silence read another state's field,
  // it would still be resisted.
  s.statusResist.silenceResist = 0;
  s.ApplyAbnormalStat(kSilence, 3);
  EXPECT_TRUE(s.silence);
  EXPECT_FALSE(s.freeze);  // silence does not freeze
}

TEST_F(StatesTest, AStateInForceIsNotRenewed) {
  Status& s = fighter();
  s.ApplyAbnormalStat(kStun, 2);
  world.runSeconds(1);
  s.ApplyAbnormalStat(kStun, 5);
  // Now at 1.9 s, just inside the first stun's 2 s. The next step reaches 2.1 s, where a renewed
  // stun would still hold, as it would last until 6 s.
  world.runSeconds(0.9f);
  EXPECT_TRUE(s.stun);
  world.runSeconds(0.2f);
  EXPECT_FALSE(s.stun);
  EXPECT_FALSE(s.freeze);
}

TEST_F(StatesTest, PoisonTicksAndNeverKills) {
  Status& s = fighter();
  // The duration is cut to whole ticks, 5.5 to 5, and each takes 2 percent of maxHealth: 100 * 2 /
  // 100 = 2. The fifth tick comes at 3.5 s, so at 3.6 s health is 100 - 5 * 2 = 90 and the poison
  // is over.
  s.ApplyAbnormalStat(kPoison, 5.5f);  // 5 ticks of 2, one each 0.7 s
  EXPECT_TRUE(s.poison);
  world.runSeconds(0.6f);
  EXPECT_EQ(s.health, 100);
  world.runSeconds(0.2f);
  EXPECT_EQ(s.health, 98);
  world.runSeconds(2.8f);
  EXPECT_EQ(s.health, 90);
  EXPECT_FALSE(s.poison);

  Status& weak = fighter();
  // The first tick takes 3 to 1. The next would give -1, but health is held at 1, so the fighter
  // does not die.
  weak.health = 3;
  weak.dodge = true;  // poison ignores dodging
  weak.ApplyAbnormalStat(kPoison, 5);
  world.runSeconds(0.8f);
  EXPECT_EQ(weak.health, 1);
  world.runSeconds(3);
  EXPECT_EQ(weak.health, 1);
  EXPECT_FALSE(weak.dead);
}

TEST_F(StatesTest, PoisonTickIsFixedWhenItTakes) {
  Status& s = fighter();
  s.maxHealth = 49;  // 49 * 2 / 100 = 0
  s.health = 40;
  s.ApplyAbnormalStat(kPoison, 2);
  s.maxHealth = 1000;  // too late to change the tick
  // Ticks at 0.7 and 1.4 s have both passed. Worked out anew from 1000, each would have taken 20.
  world.runSeconds(1.5f);
  EXPECT_EQ(s.health, 40);
}

TEST_F(StatesTest, PoisonUnderOneSecondDoesNothingAndLeavesRoomForTheNext) {
  Status& s = fighter();
  // 0.9 is cut to 0 ticks. The flag must not stay set, or the second poison below would be
  // refused; that one gets a single tick, at 0.7 s.
  s.ApplyAbnormalStat(kPoison, 0.9f);
  EXPECT_FALSE(s.poison);
  world.runSeconds(1);
  EXPECT_EQ(s.health, 100);
  s.ApplyAbnormalStat(kPoison, 1.5f);
  EXPECT_TRUE(s.poison);
  world.runSeconds(0.8f);
  EXPECT_EQ(s.health, 98);
  EXPECT_FALSE(s.poison);
}

// Two ticks mean two effects in turn: the first copy goes at 0.7 s and a second takes its place,
// which goes at 1.4 s with the end of the poison.
TEST_F(StatesTest, PoisonShowsItsEffectAnewEachTick) {
  GameObject& bubbles = world.createTemplate("Bubbles");
  bubbles.transform().setRotation(math::euler(0, 45, 0));
  Status& s = fighter();
  s.transform().setRotation(math::euler(0, 180, 0));
  s.poisonEffect = Ref<GameObject>(bubbles);
  s.ApplyAbnormalStat(kPoison, 2);
  ASSERT_EQ(childCount(s), 1);
  // A Ref turns false once its object is destroyed, which tells a replaced copy from one that was
  // kept.
  Ref<GameObject> first(s.transform().child(0)->gameObject());
  EXPECT_TRUE(math::sameRotation(first->transform().rotation(), math::euler(0, 45, 0)));  // its own rotation
  world.runSeconds(0.75f);
  EXPECT_FALSE(first);
  ASSERT_EQ(childCount(s), 1);
  world.runSeconds(0.75f);
  EXPECT_EQ(childCount(s), 0);
}

// freeze is a single flag, not a count of the states that need it. Both states start at time 0,
// the stun for 1 s and the web for 3 s, so the checks at 1.1 and 3.1 s lie just after each end.
TEST_F(StatesTest, StunAndWebbedUpShareFreeze) {
  GameObject& model = world.createObject("Model");
  auto* animation = model.addComponent<Animation>();
  animation->addClip("Dizzy", 1, WrapMode::Loop);
  animation->addClip("Stuck", 1, WrapMode::Loop);
  Status& s = fighter();
  s.mainModel = Ref<GameObject>(model);
  s.stunAnimation = "Dizzy";
  s.webbedUpAnimation = "Stuck";

  s.ApplyAbnormalStat(kStun, 1);
  EXPECT_TRUE(s.stun);
  EXPECT_TRUE(s.freeze);
  EXPECT_EQ(animation->state("Dizzy")->layer, 25);
  EXPECT_TRUE(animation->isPlaying("Dizzy"));
  s.ApplyAbnormalStat(kWeb, 3);
  EXPECT_TRUE(animation->isPlaying("Stuck"));
  world.runSeconds(1.1f);
  // The stun's end frees the fighter although it is still webbed up.
  EXPECT_FALSE(s.stun);
  EXPECT_FALSE(s.freeze);
  EXPECT_TRUE(s.web);
  EXPECT_FALSE(animation->isPlaying("Dizzy"));
  EXPECT_TRUE(animation->isPlaying("Stuck"));
  world.runSeconds(2);
  EXPECT_FALSE(s.web);
  EXPECT_FALSE(animation->isPlaying("Stuck"));
}

TEST_F(StatesTest, StateMachineFightersPlayTheClipsOnTheirStateMachine) {
  GameObject& model = world.createObject("Model");
  auto* animation = model.addComponent<Animation>();
  animation->addClip("Dizzy", 1, WrapMode::Loop);
  Status& s = fighter();
  auto* probe = s.gameObject().addComponent<PlayAnimProbe>();
  s.mainModel = Ref<GameObject>(model);
  s.useMecanim = true;
  s.stunAnimation = "Dizzy";
  s.ApplyAbnormalStat(kStun, 1);
  s.ApplyAbnormalStat(kWeb, 1);  // no clip: nothing to play
  s.ApplyAbnormalStat(kSilence, 1);
  EXPECT_EQ(probe->played, std::vector<std::string>{"Dizzy"});
  EXPECT_FALSE(animation->isPlaying("Dizzy"));  // the clip animation is not driven
  world.runSeconds(1.1f);
  EXPECT_FALSE(s.freeze);
  EXPECT_EQ(probe->played.size(), 1u);
}

// Both effects appear at the fighter's position as its children, so they move with it, but they
// differ in rotation: the stun effect keeps its template's, the web effect takes the fighter's.
TEST_F(StatesTest, StateEffectsFollowTheFighterAndGoAtTheEnd) {
  GameObject& stars = world.createTemplate("Stars");
  stars.transform().setRotation(math::euler(90, 0, 0));
  GameObject& web = world.createTemplate("Web");
  web.transform().setRotation(math::euler(90, 0, 0));
  Status& s = fighter();
  s.transform().setPosition({1, 2, 3});
  s.transform().setRotation(math::euler(0, 30, 0));
  s.stunEffect = Ref<GameObject>(stars);
  s.webbedUpEffect = Ref<GameObject>(web);
  s.stunAnimation = "Dizzy";  // no model: the clip is skipped
  s.useMecanim = true;
  s.webbedUpAnimation = "Stuck";

  s.ApplyAbnormalStat(kStun, 1);
  s.ApplyAbnormalStat(kWeb, 2);
  ASSERT_EQ(childCount(s), 2);
  // Children stand in the order they were added, so the stun's effect is 0 and the web's is 1.
  GameObject& starsShown = s.transform().child(0)->gameObject();
  GameObject& webShown = s.transform().child(1)->gameObject();
  EXPECT_EQ(starsShown.transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(math::sameRotation(starsShown.transform().rotation(), math::euler(90, 0, 0)));  // its own
  EXPECT_TRUE(math::sameRotation(webShown.transform().rotation(), math::euler(0, 30, 0)));    // the fighter's
  s.transform().setPosition({5, 0, 0});
  EXPECT_EQ(webShown.transform().position(), Vec3(5, 0, 0));
  world.runSeconds(1.1f);
  EXPECT_EQ(childCount(s), 1);
  world.runSeconds(1);
  EXPECT_EQ(childCount(s), 0);
}

TEST_F(StatesTest, BuffsAddTheirBonusAndRemoveIt) {
  Status& s = fighter();
  s.atk = 10;
  // Brings addAtk up to date first; it is a derived sum, so the buff of 7 then shows as 10 + 7 =
  // 17.
  s.CalculateStatus();
  s.ApplyBuff(static_cast<int>(buff::Brave), 2, 7);
  EXPECT_TRUE(s.brave);
  EXPECT_EQ(s.addAtk, 17);
  s.ApplyBuff(static_cast<int>(buff::Brave), 10, 50);  // ignored while the first lasts
  EXPECT_EQ(s.addAtk, 17);

  s.ApplyBuff(static_cast<int>(buff::Faith), 2, 4);
  EXPECT_EQ(s.addMatk, 4);
  s.ApplyBuff(static_cast<int>(buff::Barrier), 2, 30);
  // The barrier buff works as defence: 40 - 30 = 10. The magic barrier does the same for magic
  // damage: 40 - 35 = 5.
  EXPECT_EQ(s.OnDamage(40, 0), "10");
  s.ApplyBuff(static_cast<int>(buff::MagicBarrier), 2, 35);
  EXPECT_EQ(s.OnMagicDamage(40, 0), "5");
  EXPECT_TRUE(s.barrier && s.mbarrier && s.faith);

  world.runSeconds(2.1f);
  EXPECT_FALSE(s.brave || s.faith || s.barrier || s.mbarrier);
  EXPECT_EQ(s.buffAtk + s.buffMatk + s.buffDef + s.buffMdef, 0);
  // Back to 10 without a call to CalculateStatus here, so the end of a buff must itself recompute
  // the sums.
  EXPECT_EQ(s.addAtk, 10);
  EXPECT_EQ(s.addMatk, 0);
  EXPECT_EQ(s.OnDamage(40, 0), "40");
  s.ApplyBuff(static_cast<int>(buff::Brave), 1, 3);  // takes again once the first is over
  EXPECT_EQ(s.addAtk, 13);
}

TEST_F(StatesTest, UnknownIdsDoNothing) {
  Status& s = fighter();
  s.ApplyBuff(static_cast<int>(buff::None), 2, 7);
  s.ApplyBuff(9, 2, 7);
  s.ApplyBuff(-1, 2, 7);
  s.ApplyAbnormalStat(4, 2);
  s.ApplyAbnormalStat(-1, 2);
  // No routine may be started for an unknown id, not even one that would end without effect.
  EXPECT_EQ(world.routineCount(), 0u);
  EXPECT_FALSE(s.poison || s.silence || s.stun || s.web || s.freeze);
}

TEST_F(StatesTest, TimeScaleZeroHoldsEveryRoutine) {
  Status& s = fighter();
  s.ApplyAbnormalStat(kStun, 1);
  s.ApplyAbnormalStat(kSilence, 1);
  s.ApplyAbnormalStat(kPoison, 3);
  s.ApplyBuff(static_cast<int>(buff::Brave), 1, 5);
  world.time().setTimeScale(0);
  // The frames still run for 10 s, but scaled time stands still, so no wait gets any shorter.
  world.runSeconds(10);
  EXPECT_TRUE(s.stun && s.freeze && s.silence && s.poison && s.brave);
  EXPECT_EQ(s.health, 100);
  world.time().setTimeScale(1);
  // Only the 1.1 s since the restart count: the one-second states are over, while poison has made
  // one tick of 2 at 0.7 s and has its next due at 1.4 s.
  world.runSeconds(1.1f);
  EXPECT_FALSE(s.stun || s.freeze || s.silence || s.brave);
  EXPECT_EQ(s.health, 98);
}

TEST_F(StatesTest, RoutinesEndWithTheFighter) {
  GameObject& stars = world.createTemplate("Stars");
  Status& s = fighter();
  s.stunEffect = Ref<GameObject>(stars);
  s.ApplyAbnormalStat(kStun, 5);
  Ref<GameObject> shown(s.transform().child(0)->gameObject());
  world.destroy(s.gameObject());
  // Runs past the stun's 5 s, so a routine that outlived its fighter would have come to its end by
  // now. The effect goes too, being the fighter's child.
  world.runSeconds(6);
  EXPECT_FALSE(shown);
  EXPECT_EQ(world.routineCount(), 0u);
}

}  // namespace
