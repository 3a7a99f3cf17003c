// The enemy and ally machines both games share, run against each twin from one set of
// cases, with each twin's own answer where the games differ.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/stats/Status.h"
#include "story/player/ai/AIfriendC.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using common::AIState;
using common::AIStatef;

namespace {

// Gives the shared tests one set of names for this game's types, plus the values and set-up in
// which the games differ. A test reaches them through its type parameter.
struct RpgTwin {
  using Enemy = rpg::AIset;
  using Ally = rpg::AIfriend;
  using Stats = rpg::Status;
  using Carrier = rpg::BulletStatus;
  // Height above the master at which a far ally is put back.
  static constexpr float kLift = 1.7f;
  static void arm(Ally&) {}
};

struct StoryTwin {
  using Enemy = story::AIsetC;
  using Ally = story::AIfriendC;
  using Stats = story::StatusC;
  using Carrier = story::BulletStatusC;
  static constexpr float kLift = 0.2f;
  // This ally needs its attack mode switched on before the combat tests; the other twin's arm does
  // nothing.
  static void arm(Ally& a) { a.attackMode = true; }
};

// A flat arena with fighters standing on it: controllers on the ground, a carrier template
// whose copies are counted.
template <class Twin>
class TwinAITest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.createObject("Ground").addComponent<GroundCollider>();
    GameObject& made = world.createTemplate("Shot");
    made.addComponent<typename Twin::Carrier>();
    shot = Ref<GameObject>(made);
  }
  GameObject& body(const std::string& name, const std::string& tag, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<typename Twin::Stats>();
    return o;
  }
  typename Twin::Enemy& enemy(Vec3 at = {0, 0, 0}) {
    auto* ai = body("Enemy", "", at).template addComponent<typename Twin::Enemy>();
    ai->bulletPrefab = shot;
    return *ai;
  }
  typename Twin::Ally& ally(GameObject& master, Vec3 at) {
    auto* ai = body("Ally", "", at).template addComponent<typename Twin::Ally>();
    ai->master = Ref<GameObject>(master);
    ai->attackPrefab = shot;
    ai->attackAnimation = {"hit1", "hit2", "hit3"};
    Twin::arm(*ai);
    return *ai;
  }
  int shots() const {
    int n = 0;
    for (GameObject* o : world.allObjects()) n += o->name() == "Shot(Clone)" && !o->destroying();
    return n;
  }
  common::StatBlock& stats(Component& c) { return *c.gameObject().template getComponent<common::StatBlock>(); }
  void seconds(float s) { world.runSeconds(s); }

  World world;
  Ref<GameObject> shot;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
// GoogleTest calls GetName for each type, so results are labelled rpg and story instead of by
// index.
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "rpg" : "story";
  }
};
TYPED_TEST_SUITE(TwinAITest, Twins, TwinNames);

constexpr float kRecoil = 0.2f;

// The height limit includes 4: an enemy wakes at 4 up and sleeps on at 4.1. Being hurt overrides
// both limits, so it wakes at 5 up or 50 across, while an unhurt one ignores a player 16 away.
TYPED_TEST(TwinAITest, EnemyWakesByDistanceAndHeightOrWhenHurt) {
  struct Case {
    float across, up;
    bool hurt;
    AIState expected;
  } cases[] = {
      {10, 0, false, AIState::Moving}, {10, 4, false, AIState::Moving}, {10, 4.1f, false, AIState::Idle},
      {10, 5, true, AIState::Moving},  {50, 0, true, AIState::Moving},  {16, 0, false, AIState::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.across) + " across, " + std::to_string(c.up) + " up");
    World& w = this->world;
    auto& ai = this->enemy();
    GameObject& player = this->body("Player", "Player", {c.across, c.up, 0});
    w.step();
    if (c.hurt) this->stats(ai).health -= 1;
    ai.followTarget = Ref<GameObject>(player);  // the searches are tested on their own
    w.step();
    EXPECT_EQ(ai.followState, c.expected);
    // Both fighters are removed and the world stepped, so the next case can't find this one's
    // player.
    w.destroy(ai.gameObject());
    w.destroy(player);
    w.step();
  }
}

// The limit of 100 is inclusive: at 99.9 the chase goes on and health stays at 10, at 100 the
// enemy goes idle with full health.
TYPED_TEST(TwinAITest, ChasingEnemyGivesUpAtLostSightAndHeals) {
  for (float away : {99.9f, 100.0f}) {
    SCOPED_TRACE(away);
    auto& ai = this->enemy();
    GameObject& player = this->body("Player", "Player", {away, 0, 0});
    this->world.step();
    ai.followTarget = Ref<GameObject>(player);
    // Set by hand, because at this distance an idle enemy would not have woken up by itself.
    ai.followState = AIState::Moving;
    this->stats(ai).health = 10;
    this->world.step();
    const bool gaveUp = away >= 100;
    EXPECT_EQ(ai.followState, gaveUp ? AIState::Idle : AIState::Moving);
    EXPECT_EQ(this->stats(ai).health, gaveUp ? this->stats(ai).maxHealth : 10);
    this->world.destroy(ai.gameObject());
    this->world.destroy(player);
    this->world.step();
  }
}

// The first carrier comes at 0.3 s and the second at 0.3 + 0.5 + 0.3 = 1.1 s. The waits check at
// 0.25, 0.35 and 1.15 s, on either side of those marks.
TYPED_TEST(TwinAITest, EnemyInReachAttacksEveryCastAndRecovery) {
  auto& ai = this->enemy();
  this->body("Player", "Player", {1.5f, 0, 0});
  this->world.step();
  this->world.step();
  EXPECT_EQ(ai.followState, AIState::Pausing);
  this->seconds(0.25f);
  EXPECT_EQ(this->shots(), 0) << "the cast takes 0.3 s";
  this->seconds(0.1f);
  EXPECT_EQ(this->shots(), 1);
  this->seconds(0.8f);  // 0.5 recovery, then the next 0.3 cast
  EXPECT_EQ(this->shots(), 2);
}

TYPED_TEST(TwinAITest, FlinchDuringTheCastCancelsTheCarrierUnlessStable) {
  for (bool stable : {false, true}) {
    SCOPED_TRACE(stable ? "stable" : "not stable");
    auto& ai = this->enemy();
    ai.stability = stable;
    GameObject& player = this->body("Player", "Player", {1.5f, 0, 0});
    // A few frames bring the enemy into its cast. The assertion after it makes sure the flinch
    // really falls inside the cast.
    this->world.runFrames(3);
    ASSERT_TRUE(ai.attacking);
    const Vec3 before = ai.transform().position();
    ai.Flinch({1, 0, 0});
    this->seconds(kRecoil);
    const float slid = math::distance(ai.transform().position(), before);
    if (stable) EXPECT_LT(slid, 0.01f);
    else EXPECT_NEAR(slid, 1.2f, 0.15f) << "6 units per second for 0.2 s";
    // More than 0.4 s have now passed since the attack began, beyond the 0.3 s cast, so a carrier
    // that was going to appear would be there.
    this->seconds(0.2f);
    EXPECT_EQ(this->shots(), stable ? 1 : 0);
    // Left-over carriers would be counted in the next pass.
    for (GameObject* o : this->world.allObjects())
      if (o->name() == "Shot(Clone)") this->world.destroy(*o);
    this->world.destroy(ai.gameObject());
    this->world.destroy(player);
    this->world.step();
  }
}

TYPED_TEST(TwinAITest, EnemyWhoseTargetIsGoneGoesIdleAfterItsAttack) {
  auto& ai = this->enemy();
  GameObject& player = this->body("Player", "Player", {1.5f, 0, 0});
  this->world.runFrames(3);
  ASSERT_TRUE(ai.attacking);
  this->world.destroy(player);
  // One second covers the 0.3 s cast and the 0.5 s recovery, so the attack has run out before the
  // state is read.
  this->seconds(1);
  EXPECT_EQ(ai.followState, AIState::Idle);
}

// At 31 units the ally doesn't walk back: a single step puts it at the master's x, lifted by the
// twin's own height.
TYPED_TEST(TwinAITest, AllyFarFromItsMasterIsPutBackAboveIt) {
  GameObject& master = this->body("Player", "Player", {0, 0, 0});
  auto& ai = this->ally(master, {31, 0, 0});
  this->world.step();
  const Vec3 at = ai.transform().position();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.y, TypeParam::kLift, 0.05f);
}

TYPED_TEST(TwinAITest, AllyWithNoEnemyFollowsItsMasterAndIdlesNearIt) {
  GameObject& master = this->body("Player", "Player", {0, 0, 0});
  auto& ai = this->ally(master, {10, 0, 0});
  this->world.step();
  EXPECT_EQ(ai.followState, AIStatef::FollowMaster);
  this->seconds(3);
  EXPECT_EQ(ai.followState, AIStatef::Idle);
  EXPECT_LE(math::distance(ai.transform().position(), master.transform().position()), 3.1f);
}

// The foe is 13 units from the ally. Moving the master to -21 puts it about 22 away, enough to
// call the ally off the chase but less than the 31 at which it is put back at once.
TYPED_TEST(TwinAITest, AllyChasesAnEnemyAndReturnsWhenTheMasterLeaves) {
  GameObject& master = this->body("Player", "Player", {0, 0, 0});
  auto& ai = this->ally(master, {1, 0, 0});
  this->world.step();
  ai.followState = AIStatef::Idle;
  GameObject& foe = this->body("Foe", "Enemy", {14, 0, 0});
  this->world.step();
  EXPECT_EQ(ai.followState, AIStatef::Moving);
  master.transform().setPosition({-21, 0, 0});
  this->world.step();
  EXPECT_EQ(ai.followState, AIStatef::FollowMaster);
  (void)foe;
}

// The carriers come at 0.5, 1.8 and 3.1 s: a 0.5 s cast for each hit and 0.8 s between hits. The
// checks fall 0.05 s after each.
TYPED_TEST(TwinAITest, AllyComboMakesOneCarrierPerHit) {
  GameObject& master = this->body("Player", "Player", {0, 0, 0});
  auto& ai = this->ally(master, {1, 0, 0});
  this->body("Foe", "Enemy", {3, 0, 0});
  ai.stability = true;
  this->world.runFrames(3);
  ASSERT_EQ(ai.followState, AIStatef::Pausing);
  ASSERT_TRUE(ai.freeze);
  this->seconds(0.55f);
  EXPECT_EQ(this->shots(), 1);
  this->seconds(1.3f);  // 0.8 between hits, then the 0.5 cast
  EXPECT_EQ(this->shots(), 2);
  this->seconds(1.3f);
  EXPECT_EQ(this->shots(), 3);
  this->seconds(0.5f);
  EXPECT_TRUE(ai.freeze) << "recovering for attackDelay";
}

TYPED_TEST(TwinAITest, FlinchDuringTheSecondHitsCastEndsTheCombo) {
  GameObject& master = this->body("Player", "Player", {0, 0, 0});
  auto& ai = this->ally(master, {1, 0, 0});
  this->body("Foe", "Enemy", {3, 0, 0});
  this->world.runFrames(3);
  // That is 1.45 s, inside the second cast, which runs from 1.3 to 1.8 s.
  this->seconds(0.55f + 0.8f + 0.1f);  // into the second hit's cast
  ASSERT_EQ(this->shots(), 1);
  ai.Flinch({1, 0, 0});
  // The check comes at 1.9 s. The cancelled carrier would have appeared at 1.8, and a combo begun
  // right after the flinch could not make one before 1.95.
  this->seconds(0.45f);  // past the end of that cast, before a new combo's first one
  EXPECT_EQ(this->shots(), 1);
}

}  // namespace
