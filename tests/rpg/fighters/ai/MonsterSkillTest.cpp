// The role-playing monster skill: when tries come, what a try shows and casts, the random
// pick among the skills, and a try while stunned.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/MonsterSkill.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;
using rpg::MonsterSkill;

namespace {

// The picks of the shared rule, recorded instead of cast.
class PickRecorder : public common::MonsterSkillCore {
 public:
  static constexpr const char* kTypeName = "PickRecorder";
  std::vector<std::string> picks;

 protected:
  // Stands in for the real cast, so the picks can be counted without an AI, a target or a carrier.
  void castThroughAI(const common::SkillSetting& skill) override { picks.push_back(skill.skillName); }
};

// An enemy that never wakes on its own (no detection range) beside a player, with a skill
// whose carrier and cast effect are counted.
struct Skills : ::testing::Test {
  World world;
  Ref<GameObject> carrier, effect;
  void SetUp() override {
    world.createObject("Ground").addComponent<GroundCollider>();
    GameObject& c = world.createTemplate("Fireball");
    c.addComponent<rpg::BulletStatus>();
    carrier = Ref<GameObject>(c);
    effect = Ref<GameObject>(world.createTemplate("Glow"));
  }
  GameObject& body(const std::string& name, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<rpg::Status>();
    return o;
  }
  MonsterSkill& caster(float playerAcross) {
    GameObject& p = body("Player", {playerAcross, 0, 0});
    p.setTag("Player");
    GameObject& e = body("Ogre", {0, 0, 0});
    e.addComponent<rpg::AIset>()->detectRange = 0;
    auto* skill = e.addComponent<MonsterSkill>();
    skill->skillSet[0].skillPrefab = carrier;
    skill->skillSet[0].castEffect = effect;
    skill->skillSet[0].skillAnimation = "roar";
    return *skill;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (GameObject* o : world.allObjects()) n += o->name() == name + "(Clone)" && !o->destroying();
    return n;
  }
  // Runs until `t` seconds after the caster's start (its start runs in the first frame).
  void until(float t) { world.runSeconds(t - static_cast<float>(world.time().time())); }
};

// The moments lie about 0.1 s before or after an event. begin turns on at 1.5 s, the try comes at
// 3.5, the glow gives way to the carrier at 4.0, onSkill ends at 5.5 and the second try comes at
// 7.5. At 7.6 there is still one fireball, since the second is due only at 8.0.
TEST_F(Skills, TriesComeAfterWarmUpAndDelayAndCastAfterCastTime) {
  MonsterSkill& skill = caster(3);
  // First try at 1.5 + 2 s; carrier 0.5 s later; recovery 1.5 s; next try 2 s after that.
  struct Moment {
    float at;
    bool begun, onSkill;
    int glows, fireballs;
  } moments[] = {
      {1.4f, false, false, 0, 0}, {1.6f, true, false, 0, 0}, {3.4f, true, false, 0, 0}, {3.6f, true, true, 1, 0},
      {4.1f, true, true, 0, 1},   {5.4f, true, true, 0, 1},  {5.6f, true, false, 0, 1}, {7.4f, true, false, 0, 1},
      {7.6f, true, true, 1, 1},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Runs to an absolute time, so rounding to whole frames does not add up over the rows.
    until(m.at);
    EXPECT_EQ(skill.begin, m.begun);
    EXPECT_EQ(skill.onSkill, m.onSkill);
    EXPECT_EQ(count("Glow"), m.glows);
    EXPECT_EQ(count("Fireball"), m.fireballs);
  }
}

TEST_F(Skills, CastEffectRidesOnTheEnemyDuringTheCast) {
  MonsterSkill& skill = caster(3);
  until(3.6f);
  GameObject* glow = world.find("Glow(Clone)");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->transform().parent(), &skill.transform());
}

TEST_F(Skills, TargetBeyondSkillDistanceShowsTheEffectButCastsNothing) {
  // 4.6 units is just too far for the cast, while the 3 units used elsewhere is within reach.
  MonsterSkill& skill = caster(4.6f);
  until(3.6f);
  EXPECT_TRUE(skill.onSkill);
  EXPECT_EQ(count("Glow"), 1);
  until(4.1f);
  EXPECT_EQ(count("Glow"), 0) << "gone after castTime";
  EXPECT_EQ(count("Fireball"), 0);
  until(5.4f);
  EXPECT_TRUE(skill.onSkill) << "the recovery is waited all the same";
  until(5.6f);
  EXPECT_FALSE(skill.onSkill);
}

TEST_F(Skills, StunnedTryIsSkippedAndCostsAnotherDelay) {
  MonsterSkill& skill = caster(3);
  until(3.4f);
  // Frozen from 3.4 to 3.6 s, which covers only the try due at 3.5 s.
  skill.gameObject().getComponent<rpg::Status>()->freeze = true;
  until(3.6f);
  EXPECT_FALSE(skill.onSkill);
  EXPECT_EQ(count("Glow"), 0);
  skill.gameObject().getComponent<rpg::Status>()->freeze = false;
  until(5.4f);
  EXPECT_FALSE(skill.onSkill);
  // The next try falls at 3.5 + 2 = 5.5 s. Had the skipped try also waited out cast time and
  // recovery, it would come 2 s later, at 7.5.
  until(5.7f);
  EXPECT_TRUE(skill.onSkill) << "the next try, one delay later";
}

TEST_F(Skills, EachTryPicksOneSkillWithEqualChance) {
  for (int entries : {1, 3}) {
    SCOPED_TRACE(entries);
    GameObject& e = world.createObject("Picker");
    auto* picker = e.addComponent<PickRecorder>();
    picker->skillSet.resize(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
      // The index serves as the name, so each recorded pick tells which entry was chosen.
      picker->skillSet[static_cast<std::size_t>(i)].skillName = std::to_string(i);
      picker->skillSet[static_cast<std::size_t>(i)].castTime = 0;
      picker->skillSet[static_cast<std::size_t>(i)].delayTime = 0;
    }
    // With no cast time, recovery or delay, tries follow one another within a few frames, and 1500
    // frames give enough of them.
    picker->delay = 0;
    world.step();
    // Set by hand after the first step, so the tries need not wait for the warm-up.
    picker->begin = true;
    world.runFrames(1500);
    std::map<std::string, int> seen;
    for (const std::string& p : picker->picks) ++seen[p];
    const double tries = static_cast<double>(picker->picks.size());
    // The tolerance below needs this many: over 300 tries a share of 1/3 has a standard deviation
    // of about 0.027, so 0.06 is a little more than twice that.
    ASSERT_GT(tries, 300);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(entries));
    for (const auto& [name, n] : seen) EXPECT_NEAR(n / tries, 1.0 / entries, 0.06) << "skill " << name;
    world.destroy(e);
    world.step();
  }
}

TEST_F(Skills, EmptySkillListIsReportedOnceAndCastsNothing) {
  MonsterSkill& skill = caster(3);
  // Emptied before the first frame, so no try ever finds an entry to pick.
  skill.skillSet.clear();
  until(8);
  int lines = 0;
  // Whole lines are compared and counted, since a plain search would not notice the message being
  // repeated at later tries.
  for (const std::string& l : world.console().lines()) lines += l == "Ogre: MonsterSkill has no skill to cast";
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(skill.onSkill);
}

}  // namespace
