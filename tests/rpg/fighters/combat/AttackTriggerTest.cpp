#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;

namespace {

class AttackTriggerTest : public ::testing::Test {
 protected:
  float now() const { return static_cast<float>(world.time().time()); }
  // Runs frames until `seconds` have passed, noting the game time of every new combo hit.
  void runNotingHits(float seconds) {
    // Compares the number of hit objects before and after each step. A hit is dated with the time
    // after the step that made it, so the times are exact to one frame.
    const float end = now() + seconds;
    while (now() < end) {
      const int before = kit.count("Hit");
      world.step();
      for (int i = before; i < kit.count("Hit"); ++i) hits.push_back(now());
    }
  }
  // Presses a button for one frame.
  void tap(const char* button) {
    world.input().setButton(button, true);
    world.step();
    // The release has no frame of its own; the controller sees it at the caller's next step.
    // tapKey adds that step itself.
    world.input().setButton(button, false);
  }
  void tapKey(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }
  // Fills the three parallel arrays at the same index, counted from 0. The carrier is what makes a
  // slot usable: keys and icons skip a slot without one.
  void giveSkill(int slot, int cost) {
    kit.attack->skillPrefab[static_cast<std::size_t>(slot)] = Ref<GameObject>(kit.spellTemplate);
    kit.attack->skillAnimation[static_cast<std::size_t>(slot)] = "cast";
    kit.attack->manaCost[static_cast<std::size_t>(slot)] = cost;
  }

  World world;
  rpg::kit::PlayerKit kit{world};
  std::vector<float> hits;
};

TEST_F(AttackTriggerTest, CreationMarksThePlayerAndHandsTheModelToTheStatBlock) {
  GameObject& p = kit.build();
  EXPECT_EQ(p.tag(), "Player");
  EXPECT_EQ(kit.status->mainModel, Ref<GameObject>(p));
  EXPECT_FALSE(kit.attack->freeze);
  for (const char* clip : {"slash1", "slash2", "slash3"}) EXPECT_EQ(kit.animation->state(clip)->layer, 15) << clip;
}

TEST_F(AttackTriggerTest, WithoutAnAttackPointTheControllerStaysOff) {
  // Cleared in the callback, before the controller checks for it at creation.
  kit.build([this](GameObject&) { kit.attack->attackPoint.reset(); });
  EXPECT_TRUE(world.console().contains("Please assign Attack Point"));
  EXPECT_TRUE(kit.attack->freeze);
  EXPECT_EQ(kit.player->tag(), "Player");
  world.input().setButton("Fire1", true);
  runNotingHits(1);
  EXPECT_TRUE(hits.empty());
}

TEST_F(AttackTriggerTest, HeldFire1HitsAboutEveryQuarterSecondThenLocksForTheClipLessAtkDelay1) {
  kit.build();
  world.step();
  world.input().setButton("Fire1", true);
  // Read before the first step with the button down, so the first delay includes that frame.
  const float pressed = now();
  // The fourth hit is due about 0.12 + 0.25 + 0.25 + 0.5 = 1.12 s after the press, so 1.5 s leaves
  // room for it.
  runNotingHits(1.5f);
  ASSERT_GE(hits.size(), 4u);
  EXPECT_NEAR(hits[0] - pressed, 0.1f + 1.0f / 60, 0.02f);
  EXPECT_NEAR(hits[1] - hits[0], 0.25f, 0.035f);
  EXPECT_NEAR(hits[2] - hits[1], 0.25f, 0.035f);
  // The clip is 0.5 s long: no input for 0.4 s after the third hit, then the next combo.
  EXPECT_NEAR(hits[3] - hits[2], 0.4f + 0.1f, 0.05f);
  // States the purpose of the lock apart from its exact length: the gap after the third hit must
  // be clearly longer than one inside the combo.
  EXPECT_GT(hits[3] - hits[2], hits[1] - hits[0] + 0.1f);
}

TEST_F(AttackTriggerTest, APauseOfMoreThanHalfASecondPastNextFireRestartsTheCombo) {
  struct Case {
    float pause;  // seconds past nextFire
    int expectC;  // combo index after the next hit
  };
  // 0.3 s is within the allowance of 0.5 s, so the second hit continues the combo and c goes from
  // 1 to 2. After 0.7 s the combo begins again, and its first hit leaves c at 1.
  for (const Case& c : {Case{0.3f, 2}, Case{0.7f, 1}}) {
    SCOPED_TRACE(c.pause);
    World w;
    rpg::kit::PlayerKit k{w};
    k.build();
    w.step();
    w.input().setButton("Fire1", true);
    while (k.count("Hit") == 0) w.step();
    w.input().setButton("Fire1", false);
    EXPECT_EQ(k.attack->c, 1);
    while (static_cast<float>(w.time().time()) < k.attack->nextFire + c.pause) w.step();
    w.input().setButton("Fire1", true);
    while (k.count("Hit") == 1) w.step();
    EXPECT_EQ(k.attack->c, c.expectC);
  }
}

TEST_F(AttackTriggerTest, OnAStateMachineTheLockIsTheClipCountLessPointThreeLessAtkDelay1) {
  struct Case {
    int clips;
    float lock;
  };
  // With an atkDelay1 of 0.1, one clip gives 1 - 0.3 - 0.1 = 0.6 s and two give 2 - 0.3 - 0.1 =
  // 1.6 s. The count of clips is used, not their length.
  for (const Case& c : {Case{1, 0.6f}, Case{2, 1.6f}}) {
    SCOPED_TRACE(c.clips);
    World w;
    rpg::kit::PlayerKit k{w};
    k.build([&c](GameObject& p) {
      auto* animator = p.addComponent<Animator>();
      AnimatorLayer base;
      for (const char* name : {"idle", "slash1", "slash2", "slash3"}) {
        AnimatorState s;
        s.name = name;
        // A state without a list of motions stands for the case of one clip.
        if (c.clips > 1)
          for (int i = 0; i < c.clips; ++i) s.motions.push_back({std::string(name) + std::to_string(i), 0});
        base.states.push_back(s);
      }
      animator->layers.push_back(base);
      p.addComponent<PlayerMecanimAnimation>();
    });
    w.step();
    EXPECT_TRUE(k.attack->useMecanim);
    w.input().setButton("Fire1", true);
    float lockedFrom = -1, locked = -1;
    // The limit of 600 frames, about 10 s, ends the loop if the lock never comes or never goes;
    // `locked` is then still -1 and the check fails.
    for (int frame = 0; frame < 600 && locked < 0; ++frame) {
      w.step();
      const auto t = static_cast<float>(w.time().time());
      if (k.attack->atkDelay && lockedFrom < 0) lockedFrom = t;
      if (!k.attack->atkDelay && lockedFrom >= 0) locked = t - lockedFrom;
    }
    EXPECT_NEAR(locked, c.lock, 0.035f);
  }
}

TEST_F(AttackTriggerTest, AnEmptyComboEntryEndsTheComboAndIsNotCounted) {
  kit.build([this](GameObject&) { kit.attack->attackCombo = {"slash1", "slash2", ""}; });
  world.step();
  world.input().setButton("Fire1", true);
  runNotingHits(2);
  world.input().setButton("Fire1", false);
  // Two hits, the empty entry, then the combo starts over: 1, 2, (end), 1, 2, ...
  ASSERT_GE(hits.size(), 4u);
  EXPECT_TRUE(world.console().contains("Please assign attack animation in Attack Combo"));
  // The empty entry is not counted and the full combo is never reached, so the count cannot go
  // beyond 1 between hits.
  EXPECT_LE(kit.attack->conCombo, 1);
  world.runSeconds(1);
  EXPECT_EQ(kit.attack->conCombo, 0);
  EXPECT_FALSE(kit.attack->isCasting);
}

TEST_F(AttackTriggerTest, ACastNeedsAtLeastItsManaAndPaysAtTheEnd) {
  struct Case {
    int mana;
    int spells, manaAfter;
  };
  // One below the cost of 30, exactly the cost, and one above: equality is enough to cast.
  for (const Case& c : {Case{29, 0, 29}, Case{30, 1, 0}, Case{31, 1, 1}}) {
    SCOPED_TRACE(c.mana);
    World w;
    rpg::kit::PlayerKit k{w};
    k.build([&](GameObject&) {
      k.attack->skillPrefab[0] = Ref<GameObject>(k.spellTemplate);
      k.attack->skillAnimation[0] = "cast";
      k.attack->manaCost[0] = 30;
    });
    k.status->mana = c.mana;
    w.step();
    w.input().setButton("Fire2", true);
    w.step();
    w.input().setButton("Fire2", false);
    // Shorter than the cast, so the mana is read while the spell is still being prepared.
    w.runSeconds(0.1f);
    EXPECT_EQ(k.status->mana, c.mana) << "not paid before the end";
    w.runSeconds(1);
    EXPECT_EQ(k.count("Spell"), c.spells);
    EXPECT_EQ(k.status->mana, c.manaAfter);
    EXPECT_FALSE(k.attack->isCasting);
  }
}

TEST_F(AttackTriggerTest, SilenceStopsCastsButNotTheSlotKeys) {
  kit.build([this](GameObject&) {
    giveSkill(0, 10);
    giveSkill(1, 10);
  });
  kit.status->silence = true;
  world.step();
  tap("Fire2");
  world.runSeconds(1);
  EXPECT_EQ(kit.count("Spell"), 0);
  tapKey("2");
  // The keys count from 1 and the slots from 0, so "2" equips slot 1, even under silence.
  EXPECT_EQ(kit.attack->skillEquip, 1);
  tapKey("3");  // slot 2 has no carrier
  EXPECT_EQ(kit.attack->skillEquip, 1);
  kit.status->silence = false;
  tap("Fire2");
  world.runSeconds(1);
  EXPECT_EQ(kit.count("Spell"), 1);
  // One payment of 10 from 100: the cast tried under silence must have cost nothing.
  EXPECT_EQ(kit.status->mana, 90);
}

TEST_F(AttackTriggerTest, AKnockBackMovesSixUnitsASecondForAFifthOfASecondUnlessHeld) {
  struct Case {
    const char* what;
    float timeScale;
    bool frozen;
    float distance;
  };
  // 6 units a second for 0.2 s gives 1.2 units. A time scale of 0 and the stat block's freeze must
  // both bring that to 0.
  const Case cases[] = {{"free", 1, false, 1.2f}, {"paused", 0, false, 0}, {"stunned", 1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    rpg::kit::PlayerKit k{w};
    // Without the motor the knock-back is what moves the player along the ground, and its distance
    // can be measured alone.
    k.build([&k](GameObject&) { k.motor->setEnabled(false); });
    w.runSeconds(0.5f);
    const Vec3 before = k.player->transform().position();
    k.status->freeze = c.frozen;
    w.time().setTimeScale(c.timeScale);
    k.player->sendMessage("Flinch", OpArg{Vec3{0, 0, -1}});
    EXPECT_TRUE(k.attack->flinch);
    w.runSeconds(0.5f);
    const Vec3 after = k.player->transform().position();
    // Allows for about one frame of movement, 6 / 60 = 0.1 units.
    EXPECT_NEAR(before.z - after.z, c.distance, 0.11f);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    // The stunned player does not move either, but its knock-back still runs out; with time
    // stopped it has not ended after the half second.
    EXPECT_EQ(k.attack->flinch, c.timeScale == 0) << "the knock-back waits in game time";
  }
}

TEST_F(AttackTriggerTest, NoAttackStartsDuringAKnockBack) {
  kit.build();
  world.step();
  kit.player->sendMessage("Flinch", OpArg{Vec3{0, 0, -1}});
  world.input().setButton("Fire1", true);
  // Ends before the 0.2 s of the knock-back are over, with the button held all the time.
  runNotingHits(0.15f);
  EXPECT_TRUE(hits.empty());
  runNotingHits(0.3f);
  // The held button starts an attack at about 0.2 s and hits at about 0.3 s. The next hit would
  // come 0.25 s later, after the run has ended at 0.45 s, so exactly one is expected.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(AttackTriggerTest, RayAimingLooksAtWhatTheScreenCentreShows) {
  GameObject& cam = world.createObject("MainCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({2, 1.1f, -5});
  cam.addComponent<Camera>();
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition({2, 1.1f, 10});
  wall.addComponent<BoxCollider>()->setSize(Vec3{4, 4, 1});
  kit.build([this](GameObject&) { kit.attack->aimingType = common::AimType::Raycast; });
  EXPECT_EQ(kit.attack->Maincam, Ref<GameObject>(cam));
  world.runFrames(3);
  const Transform& point = kit.attack->attackPoint->transform();
  const Vec3 expected = math::normalized(Vec3{2, 1.1f, 9.5f} - point.position());
  EXPECT_NEAR(math::dot(point.forward(), expected), 1, 1e-3f);

  world.destroy(wall);
  world.runFrames(3);
  EXPECT_TRUE(math::sameRotation(point.rotation(), cam.transform().rotation(), 0.1f));
}

TEST_F(AttackTriggerTest, TheAimIconAndTheIconsOfSlotsWithACarrierAreDrawn) {
  kit.build([this](GameObject&) {
    giveSkill(0, 10);
    kit.attack->skillIcon[0].name = "fire";
    kit.attack->skillIcon[1].name = "wolf";  // no carrier in slot 1: not drawn
    kit.attack->aimIcon.name = "aim";
  });
  // Returns the rectangles in drawing order, so the comparisons below also fix how often and in
  // what order an icon is drawn.
  const auto drawn = [this](const std::string& texture) {
    std::vector<Rect> out;
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.texture == texture) out.push_back(item.rect);
    return out;
  };
  world.step();
  EXPECT_EQ(drawn("aim"), (std::vector<Rect>{{624, 270, 40, 40}}));
  EXPECT_EQ(drawn("fire"), (std::vector<Rect>{{1172, 620, 80, 80}, {1150, 590, 40, 40}}));
  EXPECT_TRUE(drawn("wolf").empty());
  kit.attack->aimingType = common::AimType::Raycast;
  kit.attack->aimIconSize = 64;
  world.step();
  // The icon is now centred on (640, 360), and its size stays 40 although aimIconSize is 64.
  EXPECT_EQ(drawn("aim"), (std::vector<Rect>{{620, 340, 40, 40}}));
}

}  // namespace
