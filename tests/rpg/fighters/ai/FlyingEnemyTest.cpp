// Flight of an enemy with AIset: where it descends and takes off, how fast and how high it
// rises, how long it stands up after touching ground, and what a lost target does.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/FlyingEnemy.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;
using rpg::FlyingEnemy;

namespace {

// One frame in seconds. Tolerances are built from it, since movement and state changes happen in
// whole frames.
constexpr float kFrame = 1.0f / 60;

// A flying enemy over flat ground and a player standing below. The AI never wakes on its
// own (no detection range), so only the flight moves the enemy.
struct Flight : ::testing::Test {
  World world;
  void SetUp() override { world.createObject("Ground").addComponent<GroundCollider>(); }

  FlyingEnemy& enemy(float height) {
    GameObject& o = world.createObject("Bat");
    o.transform().setPosition({0, height, 0});
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<CharacterMotor>();
    o.addComponent<rpg::Status>();
    o.addComponent<rpg::AIset>()->detectRange = 0;
    return *o.addComponent<FlyingEnemy>();
  }
  GameObject& player(float across) {
    GameObject& p = world.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition({across, 0, 0});
    return p;
  }
  static rpg::AIset& ai(FlyingEnemy& f) { return *f.gameObject().getComponent<rpg::AIset>(); }
  static bool motorOn(FlyingEnemy& f) { return f.gameObject().getComponent<CharacterMotor>()->enabled(); }
  static float height(FlyingEnemy& f) { return f.transform().position().y; }
  void clear(FlyingEnemy& f, GameObject& p) {
    world.destroy(f.gameObject());
    world.destroy(p);
    world.step();
  }
};

// The limit of 5.5 is inclusive and measured across the ground: the enemy hangs 10 units up, yet a
// player 5.5 away sideways still draws it down. At 8.5 and beyond a standing enemy would take off,
// but one already in the air just keeps hovering.
TEST_F(Flight, HoveringEnemyDescendsWithinFlyDownRangeOnly) {
  struct Case {
    float across;
    bool descends;
  } cases[] = {{5.5f, true}, {5.6f, false}, {7, false}, {8.5f, false}, {20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.across);
    FlyingEnemy& f = enemy(10);
    GameObject& p = player(c.across);
    world.runFrames(2);
    EXPECT_EQ(f.target.get(), &p) << "taken from the AI";
    EXPECT_EQ(f.flying, c.descends ? FlyingEnemy::kDescending : FlyingEnemy::kHovering);
    // The AI is frozen exactly while the descent runs, so it cannot steer the enemy at the same
    // time.
    EXPECT_EQ(ai(f).freeze, c.descends);
    EXPECT_FALSE(motorOn(f)) << "no gravity in the air";
    clear(f, p);
  }
}

TEST_F(Flight, DescentAtFlyingSpeedThenStandsAfterLandingDelay) {
  FlyingEnemy& f = enemy(4);
  GameObject& p = player(2);
  world.runFrames(2);
  ASSERT_EQ(f.flying, FlyingEnemy::kDescending);
  const float start = height(f);
  world.runSeconds(0.25f);
  // 0.25 s at 8 units per second is 2 units, give or take the travel of two frames, about 0.27.
  EXPECT_NEAR(start - height(f), 8 * 0.25f, 8 * 2 * kFrame);
  // 4 units at 8 per second: the ground is met after about 0.5 s, the stand 0.4 s later.
  world.runSeconds(0.4f);
  // About 0.68 s in: the ground has been touched, but the 0.4 s landing delay is still running, so
  // the state stays descending and onGround is not yet set.
  EXPECT_EQ(f.flying, FlyingEnemy::kDescending);
  EXPECT_FALSE(f.onGround);
  EXPECT_TRUE(motorOn(f)) << "the touch switched gravity back on";
  EXPECT_TRUE(ai(f).freeze) << "frozen while landing";
  world.runSeconds(0.3f);
  // kHovering is also the state of a standing enemy; onGround is what tells the two apart.
  EXPECT_EQ(f.flying, FlyingEnemy::kHovering);
  EXPECT_TRUE(f.onGround);
  EXPECT_FALSE(ai(f).freeze);
  EXPECT_NEAR(height(f), 0, 0.1f);
  clear(f, p);
}

// Here 8.5 is the inclusive limit. Between the two ranges, as at 8.4, a standing enemy stays down,
// so a player moving around one limit does not make it land and take off by turns.
TEST_F(Flight, StandingEnemyTakesOffAtFlyUpRangeAndRisesFlyUpHeight) {
  struct Case {
    float across;
    bool takesOff;
  } cases[] = {{8.5f, true}, {12, true}, {8.4f, false}, {5.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.across);
    FlyingEnemy& f = enemy(0);
    // Set by hand, because an enemy placed at height 0 has not gone through a landing.
    f.onGround = true;
    GameObject& p = player(c.across);
    world.runFrames(2);
    EXPECT_EQ(f.flying, c.takesOff ? FlyingEnemy::kRising : FlyingEnemy::kHovering);
    if (c.takesOff) {
      EXPECT_FALSE(f.onGround);
      // currentHeight is the height at take-off, from which the climb is measured.
      EXPECT_FLOAT_EQ(f.currentHeight, 0);
      EXPECT_TRUE(ai(f).freeze);
      world.runSeconds(0.5f);
      EXPECT_NEAR(height(f), 8 * 0.5f, 8 * 2 * kFrame) << "8 units per second";
      EXPECT_EQ(f.flying, FlyingEnemy::kRising);
      world.runSeconds(0.5f);  // 7 units take 0.875 s
      EXPECT_EQ(f.flying, FlyingEnemy::kHovering);
      EXPECT_GE(height(f), 7);
      // The height is compared once per frame, so the enemy may pass 7 by one frame's travel, 8 /
      // 60 or about 0.13 units.
      EXPECT_LT(height(f), 7 + 8 * kFrame + 0.01f) << "stops in the frame that reaches 7 units";
      EXPECT_FALSE(ai(f).freeze);
      // The motor stays off after the climb, as its gravity would pull the hovering enemy down.
      EXPECT_FALSE(motorOn(f));
    } else {
      EXPECT_TRUE(f.onGround);
      EXPECT_FALSE(ai(f).freeze);
    }
    clear(f, p);
  }
}

TEST_F(Flight, TakeOffRisesFromWhereItStands) {
  FlyingEnemy& f = enemy(3);  // standing on something 3 units up
  f.onGround = true;
  f.flyUpHeight = 2;
  GameObject& p = player(9);
  world.runFrames(2);
  EXPECT_FLOAT_EQ(f.currentHeight, 3);
  // The climb ends at 3 + 2 = 5. Two units at 8 per second take 0.25 s, so 0.3 s is enough.
  world.runSeconds(0.3f);
  EXPECT_EQ(f.flying, FlyingEnemy::kHovering);
  EXPECT_NEAR(height(f), 5, 8 * kFrame + 0.01f);
  clear(f, p);
}

TEST_F(Flight, ADestroyedTargetStopsTheFlightUntilOneIsSet) {
  FlyingEnemy& f = enemy(10);
  // At 20 units the target is taken but starts no descent, so the enemy is still hovering when it
  // is lost.
  GameObject& first = player(20);
  world.runFrames(2);
  ASSERT_EQ(f.target.get(), &first);
  world.destroy(first);
  // One unit away, well inside the descent range: if the flight took this player from the AI, the
  // enemy would start down at once.
  GameObject& second = player(1);
  world.runFrames(3);
  EXPECT_EQ(ai(f).followTarget.get(), &second);
  EXPECT_FALSE(f.target) << "the lost target is kept, not taken again from the AI";
  EXPECT_EQ(f.flying, FlyingEnemy::kHovering);
  // Setting the target by hand is enough; the next frame checks the range again and starts the
  // descent.
  f.target = Ref<GameObject>(second);
  world.runFrames(1);
  EXPECT_EQ(f.flying, FlyingEnemy::kDescending);
  clear(f, second);
}

// Only one display is used at a time. In state machine mode the clip is ignored even when it is
// set; in clip mode a set clip wins over the Animator, which is used only when there is no clip.
TEST_F(Flight, DescentShowsTheClipOrTheStateMachineBool) {
  struct Case {
    const char* name;
    bool useMecanim, clipSet, animator;
    bool boolSet, clipPlays;
  } cases[] = {
      {"state machine", true, true, true, true, false},
      {"clip mode with the clip", false, true, true, false, true},
      {"clip mode without the clip: the editor's state machine", false, false, true, true, false},
      {"clip mode without either: it only moves", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlyingEnemy& f = enemy(4);
    auto* clips = f.gameObject().addComponent<Animation>();
    clips->addClip("Dive", 0.5f);
    Animator* machine = c.animator ? f.gameObject().addComponent<Animator>() : nullptr;
    ai(f).useMecanim = c.useMecanim;
    if (c.clipSet) f.flyDownAnimation = "Dive";
    // Only clip mode needs the reference handed over. In state machine mode the test leaves it
    // unset, and the flight still has to reach the Animator.
    if (machine && !c.useMecanim) f.animator = Ref<Animator>(*machine);  // set in the scene editor
    GameObject& p = player(2);
    const float start = height(f);
    world.runFrames(3);
    ASSERT_EQ(f.flying, FlyingEnemy::kDescending);
    // Checked for every row: the descent must not depend on having something to play.
    EXPECT_LT(height(f), start);
    if (machine) {
      EXPECT_EQ(machine->getBool("flyDown"), c.boolSet);
    }
    EXPECT_EQ(clips->isPlaying("Dive"), c.clipPlays);
    clear(f, p);
  }
}

}  // namespace
