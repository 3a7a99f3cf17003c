#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/packages/Joystick.h"
#include "story/player/camera/MinimapCameraC.h"
#include "story/player/camera/MinimapOnOffC.h"
#include "tests/story/player/FighterKit.h"

using namespace engine;
using namespace story;

namespace {

// Offers the common moves of the tests: pressing a button for one frame, filling a skill slot and
// recording the times of combo hits.
class AttackTriggerCTest : public ::testing::Test {
 protected:
  float now() const { return static_cast<float>(world.time().time()); }
  // Runs frames until `seconds` have passed, noting the game time of every new combo hit.
  void runNotingHits(float seconds) {
    const float end = now() + seconds;
    while (now() < end) {
      const int before = kit.count("Hit");
      world.step();
      // Adds one time for each new hit, so two hits made in the same frame would be noted twice
      // with equal times.
      for (int i = before; i < kit.count("Hit"); ++i) hits.push_back(now());
    }
  }
  // The button is down for exactly one frame. It is already released when this returns, so the
  // caller's next frame no longer sees it.
  void tap(const char* button) {
    world.input().setButton(button, true);
    world.step();
    world.input().setButton(button, false);
  }
  // A slot is spread over three parallel arrays, and a cast needs the same index filled in the
  // carrier and the animation; the cost applies to that index too.
  void giveSkill(int slot, int cost) {
    kit.attack->skillPrefab[static_cast<std::size_t>(slot)] = Ref<GameObject>(kit.spellTemplate);
    kit.attack->skillAnimation[static_cast<std::size_t>(slot)] = "cast";
    kit.attack->manaCost[static_cast<std::size_t>(slot)] = cost;
  }
  Joystick& addJoystick() {
    auto* stick = world.createObject("Stick").addComponent<Joystick>();
    stick->joystickName = "Move_Turn_Joystick";
    kit.attack->touchJoystick = Ref<Joystick>(*stick);
    return *stick;
  }

  World world;
  // Built from world, so it has to stay declared after it.
  storytest::FighterKit kit{world};
  std::vector<float> hits;
};

// The player reaches the minimap in steps: the object tagged "Minimap", its MinimapOnOffC, the
// camera object named there and that camera's target. All of it is set up before build() so that
// the player's start can find it.
TEST_F(AttackTriggerCTest, CreationMarksThePlayerLayersBothCombosAndPointsTheMinimapAtIt) {
  GameObject& minimapCam = world.createObject("MinimapCam");
  auto* minimap = minimapCam.addComponent<MinimapCameraC>();
  GameObject& holder = world.createObject("Minimap");
  holder.setTag("Minimap");
  holder.addComponent<MinimapOnOffC>()->minimapCam = Ref<GameObject>(minimapCam);
  GameObject& p = kit.build();
  EXPECT_EQ(p.tag(), "Player");
  EXPECT_EQ(kit.status->mainModel, Ref<GameObject>(p));
  EXPECT_FALSE(kit.status->useMecanim);
  // Both combos get layer 15, not only the one played by the main attack button.
  for (const std::string& clip : storytest::FighterKit::combo("jab")) EXPECT_EQ(kit.animation->state(clip)->layer, 15);
  for (const std::string& clip : storytest::FighterKit::combo("kick")) EXPECT_EQ(kit.animation->state(clip)->layer, 15);
  EXPECT_EQ(minimap->target, Ref<GameObject>(p));
}

TEST_F(AttackTriggerCTest, WithoutAnAttackPointThePlayerIsStillMarkedButGivesNoMinimapTarget) {
  GameObject& minimapCam = world.createObject("MinimapCam");
  auto* minimap = minimapCam.addComponent<MinimapCameraC>();
  minimap->target = Ref<GameObject>(minimapCam);  // held, so the start does not look for the player
  GameObject& holder = world.createObject("Minimap");
  holder.setTag("Minimap");
  holder.addComponent<MinimapOnOffC>()->minimapCam = Ref<GameObject>(minimapCam);
  // The callback clears the point while the player is being built, so the start already finds it
  // missing. It then freezes the attacks and ends before the minimap is touched, but after the tag
  // and the main model are set.
  GameObject& p = kit.build(false, [this](GameObject&) { kit.attack->attackPoint.reset(); });
  EXPECT_TRUE(world.console().contains("Please assign Attack Point"));
  EXPECT_TRUE(kit.attack->freeze);
  EXPECT_EQ(p.tag(), "Player");
  EXPECT_EQ(kit.status->mainModel, Ref<GameObject>(p));
  EXPECT_EQ(minimap->target, Ref<GameObject>(minimapCam));
}

// The first hit comes 0.1 s and one frame after the press, about 0.117 s. Four gaps of 0.25 s put
// the fifth near 1.12 s, and the lock of 0.5 s plus the next 0.1 s puts the sixth near 1.72 s,
// well within the 2.2 s that are run.
TEST_F(AttackTriggerCTest, HeldAttackHitsFiveTimesThenLocksForTheWholeClip) {
  kit.build();
  world.step();
  world.input().setButton("attack", true);
  const float pressed = now();
  runNotingHits(2.2f);
  // An assert and not an expect, because the checks below index up to the sixth hit.
  ASSERT_GE(hits.size(), 6u);
  EXPECT_NEAR(hits[0] - pressed, 0.1f + 1.0f / 60, 0.02f);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.25f, 0.035f) << i;
  // The clip is 0.5 s long and the story lock keeps all of it: 0.5 s, then the next hit 0.1 s in.
  EXPECT_NEAR(hits[5] - hits[4], 0.5f + 0.1f, 0.05f);
}

// The limit counts from nextFire, not from the last hit. After 0.3 s the combo goes on and the
// second hit raises the index to 2; after 0.7 s the index first returns to zero, so the same hit
// leaves it at 1.
TEST_F(AttackTriggerCTest, APauseOfMoreThanHalfASecondPastNextFireRestartsTheCombo) {
  struct Case {
    float pause;  // seconds past nextFire
    int expectC;  // combo index after the next hit
  };
  for (const Case& c : {Case{0.3f, 2}, Case{0.7f, 1}}) {
    SCOPED_TRACE(c.pause);
    World w;
    storytest::FighterKit k{w};
    k.build();
    w.step();
    w.input().setButton("attack", true);
    while (k.count("Hit") == 0) w.step();
    // Released so that no further hit starts while the pause runs.
    w.input().setButton("attack", false);
    while (static_cast<float>(w.time().time()) < k.attack->nextFire + c.pause) w.step();
    w.input().setButton("attack", true);
    while (k.count("Hit") == 1) w.step();
    EXPECT_EQ(k.attack->c, c.expectC);
  }
}

// The two combos share one index. Three jabs leave it at the fourth place, so the other button
// begins with kick4; kick5 is then the last of the five and starts the lock.
TEST_F(AttackTriggerCTest, SwitchingToFire3GoesOnAtTheSameIndexInTheSecondCombo) {
  kit.build(true);
  world.step();
  world.input().setButton("attack", true);
  while (kit.count("Hit") < 3) world.step();
  world.input().setButton("attack", false);
  world.input().setButton("Fire3", true);
  while (kit.count("Hit") < 4) world.step();
  EXPECT_EQ(kit.machine->currentStateName(), "kick4");
  while (kit.count("Hit") < 5) world.step();
  EXPECT_EQ(kit.machine->currentStateName(), "kick5");
  EXPECT_TRUE(kit.attack->atkDelay);
}

TEST_F(AttackTriggerCTest, WithBothButtonsHeldTheFirstComboWins) {
  kit.build(true);
  world.step();
  world.input().setButton("attack", true);
  world.input().setButton("Fire3", true);
  world.step();
  EXPECT_EQ(kit.machine->currentStateName(), "jab1");
  EXPECT_EQ(kit.attack->conCombo, 1);
}

// The lock is the number of clips in the state less 0.3 s: 1 - 0.3 = 0.7 for a single clip and 2 -
// 0.3 = 1.7 for two.
TEST_F(AttackTriggerCTest, OnAStateMachineTheLockIsTheClipCountLessPointThree) {
  struct Case {
    int clips;
    float lock;
  };
  for (const Case& c : {Case{1, 0.7f}, Case{2, 1.7f}}) {
    SCOPED_TRACE(c.clips);
    World w;
    storytest::FighterKit k{w};
    k.build(true, [&](GameObject&) {
      if (c.clips == 1) return;
      // Gives every state two motions, which is what raises the clip count to 2.
      for (AnimatorState& s : k.machine->layers[0].states) s.motions = {{s.name + "A", 0}, {s.name + "B", 1}};
    });
    w.step();
    w.input().setButton("attack", true);
    float lockedFrom = -1, locked = -1;
    // The cap of 900 frames keeps the test from hanging if the lock never comes or never ends;
    // locked then stays at -1 and the check below fails.
    for (int frame = 0; frame < 900 && locked < 0; ++frame) {
      w.step();
      const auto t = static_cast<float>(w.time().time());
      if (k.attack->atkDelay && lockedFrom < 0) lockedFrom = t;
      if (!k.attack->atkDelay && lockedFrom >= 0) locked = t - lockedFrom;
    }
    // The lock is seen only at whole frames, at its start and at its end, so the tolerance is
    // about two frames of 1/60 s.
    EXPECT_NEAR(locked, c.lock, 0.035f);
  }
}

TEST_F(AttackTriggerCTest, AStateMachineHitLeavesTheJoystickFreeAndAClipHitLeavesItAlone) {
  for (const bool machine : {true, false}) {
    SCOPED_TRACE(machine ? "state machine" : "clips");
    World w;
    storytest::FighterKit k{w};
    k.build(machine);
    auto* stick = w.createObject("Stick").addComponent<Joystick>();
    // A speed set beforehand shows whether the hit wrote to the joystick: the state machine
    // replaces it with kFree, and the clip model leaves it as it was.
    stick->speed = {3, 3};
    k.attack->touchJoystick = Ref<Joystick>(*stick);
    w.step();
    w.input().setButton("attack", true);
    w.step();
    EXPECT_TRUE(k.attack->isCasting);
    const Vec2 untouched{3, 3};
    EXPECT_EQ(stick->speed, machine ? AttackTriggerC::kFree : untouched);
  }
}

// Mana equal to the cost is not enough: with 20 nothing is cast, with 21 the spell comes and 1 is
// left. The first look at 0.1 s shows that the price is not taken at the press.
TEST_F(AttackTriggerCTest, ASkillNeedsMoreManaThanItCostsAndPaysAtTheEnd) {
  struct Case {
    int mana;
    int spells, manaAfter;
  };
  for (const Case& c : {Case{20, 0, 20}, Case{21, 1, 1}}) {
    SCOPED_TRACE(c.mana);
    World w;
    storytest::FighterKit k{w};
    k.build(false, [&](GameObject&) {
      k.attack->skillPrefab[0] = Ref<GameObject>(k.spellTemplate);
      k.attack->skillAnimation[0] = "cast";
      k.attack->manaCost[0] = 20;
    });
    k.status->mana = c.mana;
    w.step();
    w.input().setButton("wolfAtk", true);
    w.step();
    w.input().setButton("wolfAtk", false);
    w.runSeconds(0.1f);
    EXPECT_EQ(k.status->mana, c.mana) << "not paid before the end";
    w.runSeconds(1.5f);
    EXPECT_EQ(k.count("Spell"), c.spells);
    EXPECT_EQ(k.status->mana, c.manaAfter);
    EXPECT_FALSE(k.attack->isCasting);
  }
}

// The named buttons on a state-machine model: what each casts, when its carrier comes,
// which sound plays, and that a running model casts nothing but still equips.
TEST_F(AttackTriggerCTest, TheSkillButtons) {
  struct Case {
    const char* button;
    bool running;
    // Expected in the running rows too: strongPunch selects slot 1 and the other two buttons slot
    // 0, even when the cast itself is refused.
    int equip;
    int spells;
    float carrierAfter;  // seconds from the press, state machine: no cast wait
    int fireSounds;
  };
  const Case cases[] = {
      {"RobotFire", false, 0, 1, 0.1f, 1},   {"RobotFire", true, 0, 0, 0, 0}, {"strongPunch", false, 1, 1, 0.4f, 1},
      {"strongPunch", true, 1, 0, 0, 0},     {"wolfAtk", false, 0, 1, 0.1f, 0}, {"wolfAtk", true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.running ? " running" : ""));
    World w;
    storytest::FighterKit k{w};
    k.build(true, [&](GameObject&) {
      // Both slots are filled alike, so a row differs only by its button and not by what its slot
      // holds.
      for (std::size_t slot : {0u, 1u}) {
        k.attack->skillPrefab[slot] = Ref<GameObject>(k.spellTemplate);
        k.attack->skillAnimation[slot] = "cast";
        k.attack->manaCost[slot] = 10;
      }
      k.attack->fireSound = "whoosh";
    });
    // No button selects 2, so a 0 or 1 found afterwards must have been written by the press.
    k.attack->skillEquip = 2;
    w.step();
    k.machine->setBool("run", c.running);
    w.input().setButton(c.button, true);
    const float pressed = static_cast<float>(w.time().time());
    w.step();
    w.input().setButton(c.button, false);
    EXPECT_EQ(k.attack->skillEquip, c.equip);
    float carrierAt = -1;
    for (int frame = 0; frame < 90; ++frame) {
      // Looked at before the next step, so the time noted is still that of the frame in which the
      // carrier was made.
      if (carrierAt < 0 && k.count("Spell") > 0) carrierAt = static_cast<float>(w.time().time()) - pressed;
      w.step();
    }
    EXPECT_EQ(k.count("Spell"), c.spells);
    EXPECT_EQ(w.system<AudioLog>().count("whoosh"), c.fireSounds);
    // Without a cast carrierAt stays at -1 and there is nothing to time. For RobotFire the
    // expected time is 0.1 + 2/60, about 0.133 s, and for strongPunch about 0.433 s.
    if (c.spells > 0) {
      // One frame of wait-0 before the cast goes on, then the button's own delay.
      EXPECT_NEAR(carrierAt, c.carrierAfter + 2.0f / 60, 0.02f);
      // One payment of 10 out of 100, so the skill was charged once.
      EXPECT_EQ(k.status->mana, 90);
    }
  }
}

// Silence stops every skill button: no carrier, no mana paid, nothing left casting; once the
// silence is over the same press casts.
TEST_F(AttackTriggerCTest, ASilencedPlayerCastsNoSkillAndPaysNoMana) {
  for (const char* button : {"RobotFire", "strongPunch", "wolfAtk"}) {
    SCOPED_TRACE(button);
    World w;
    storytest::FighterKit k{w};
    k.build(true, [&](GameObject&) {
      for (std::size_t slot : {0u, 1u}) {
        k.attack->skillPrefab[slot] = Ref<GameObject>(k.spellTemplate);
        k.attack->skillAnimation[slot] = "cast";
        k.attack->manaCost[slot] = 10;
      }
    });
    w.step();
    k.status->ApplyAbnormalStat(1, 1.0f);  // no resistance: it always takes
    ASSERT_TRUE(k.status->silence);
    auto press = [&] {
      w.input().setButton(button, true);
      w.step();
      w.input().setButton(button, false);
      w.runSeconds(0.8f);
    };
    press();
    EXPECT_EQ(k.count("Spell"), 0);
    EXPECT_EQ(k.status->mana, 100);
    EXPECT_FALSE(k.attack->isCasting);
    w.runSeconds(0.5f);
    ASSERT_FALSE(k.status->silence);
    press();
    EXPECT_EQ(k.count("Spell"), 1);
    EXPECT_EQ(k.status->mana, 90);
  }
}

// Both buttons play the same sound at different moments: RobotFire in the frame of the press,
// strongPunch one frame later, when the wait is over. The skills cost nothing, so mana cannot stop
// the second cast.
TEST_F(AttackTriggerCTest, StrongPunchSoundsAfterTheCastWaitAndRobotFireAtThePress) {
  kit.build(true, [this](GameObject&) {
    giveSkill(0, 0);
    giveSkill(1, 0);
    kit.attack->fireSound = "whoosh";
  });
  world.step();
  tap("RobotFire");
  EXPECT_EQ(world.system<AudioLog>().count("whoosh"), 1) << "at the press";
  // The first cast has to end before the second button is pressed, and the log is then emptied so
  // that the next counts start at zero.
  world.runSeconds(1);
  world.system<AudioLog>().clear();
  tap("strongPunch");
  EXPECT_EQ(world.system<AudioLog>().count("whoosh"), 0) << "not at the press";
  world.step();
  EXPECT_EQ(world.system<AudioLog>().count("whoosh"), 1) << "after the cast wait";
}

// The stick is held from the start of the cast and freed when the carrier comes, about 0.133 s
// after the press. Two frames and 0.12 s more, about 0.153 s, are enough to see both.
TEST_F(AttackTriggerCTest, ASkillHoldsTheJoystickUntilItsCarrierComes) {
  kit.build(true, [this](GameObject&) { giveSkill(0, 0); });
  Joystick& stick = addJoystick();
  world.step();
  tap("wolfAtk");
  world.step();
  EXPECT_EQ(stick.speed, AttackTriggerC::kHeld);
  EXPECT_EQ(kit.count("Spell"), 0);
  world.runSeconds(0.12f);
  EXPECT_EQ(kit.count("Spell"), 1);
  EXPECT_EQ(stick.speed, AttackTriggerC::kFree);
}

// A model without a state machine is not running, so its skill buttons cast.
TEST_F(AttackTriggerCTest, OnAClipModelTheSkillButtonsCast) {
  kit.build(false, [this](GameObject&) { giveSkill(0, 0); });
  world.step();
  tap("RobotFire");
  // Long enough for the cast wait, which a clip model has and a state machine does not.
  world.runSeconds(1.5f);
  EXPECT_EQ(kit.count("Spell"), 1);
}

TEST_F(AttackTriggerCTest, UnsetTemplatesAreReportedAndTheHitsGoOn) {
  kit.build(true, [this](GameObject&) {
    kit.attack->attackPrefab.reset();
    kit.attack->skillAnimation[0] = "cast";
  });
  world.step();
  world.input().setButton("attack", true);
  // Only the first hit, at about 0.117 s, falls into this time; the second would come near 0.367
  // s. That is why the index is exactly 1 although no hit object was made.
  world.runSeconds(0.3f);
  world.input().setButton("attack", false);
  EXPECT_TRUE(world.console().contains(AttackTriggerC::kNoAttackTemplate));
  EXPECT_EQ(kit.attack->c, 1) << "the hit counted";
  EXPECT_EQ(kit.count("Hit"), 0);
  world.runSeconds(1);
  // The skill carrier goes missing between the press and its creation.
  kit.attack->skillPrefab[0] = Ref<GameObject>(kit.spellTemplate);
  tap("wolfAtk");
  // The press was accepted with the template in place, and it is taken away before the carrier is
  // due. The cast must still run to its end and clear isCasting, or the player could not attack
  // again.
  kit.attack->skillPrefab[0].reset();
  world.runSeconds(1);
  EXPECT_TRUE(world.console().contains(AttackTriggerC::kNoSkillTemplate));
  EXPECT_FALSE(kit.attack->isCasting);
}

// An immobile attack takes control from the motor, and a knock-back could not move the player
// without it, so Flinch gives it back at once. The push covers 1.2 units in 0.2 s, which is 6 a
// second, and the tolerance of 0.11 is about one frame of that.
TEST_F(AttackTriggerCTest, AFlinchDuringAComboKnocksBackForAFifthOfASecondAndTheComboGoesOn) {
  kit.build();
  kit.attack->whileAttack = common::whileAtk::Immobile;
  world.runSeconds(0.5f);
  world.input().setButton("attack", true);
  world.step();
  ASSERT_TRUE(kit.attack->isCasting);
  EXPECT_FALSE(kit.motor->canControl);
  const Vec3 before = kit.player->transform().position();
  kit.player->sendMessage("Flinch", OpArg{Vec3{0, 0, -1}});
  EXPECT_TRUE(kit.attack->flinch);
  EXPECT_TRUE(kit.motor->canControl) << "given back before the call returns";
  // Runs past the 0.2 s of the knock-back, so the flag must be down again and the distance
  // complete.
  world.runSeconds(0.3f);
  EXPECT_NEAR(before.z - kit.player->transform().position().z, 1.2f, 0.11f);
  EXPECT_FALSE(kit.attack->flinch);
  EXPECT_GE(kit.count("Hit"), 1) << "the combo routine kept running";
}

// Only 2 and 1 have a meaning of their own; 0 and numbers outside the range, such as 7 and -1,
// fall back to MeleeFwd.
TEST_F(AttackTriggerCTest, WhileAttackSetTakesTheWeaponsNumber) {
  kit.build();
  struct Case {
    int watk;
    common::whileAtk expect;
  };
  const Case cases[] = {{2, common::whileAtk::WalkFree}, {1, common::whileAtk::Immobile},
                        {0, common::whileAtk::MeleeFwd}, {7, common::whileAtk::MeleeFwd},
                        {-1, common::whileAtk::MeleeFwd}};
  for (const Case& c : cases) {
    // Each row starts from a mode other than the expected one, so a message that changed nothing
    // would be noticed. WalkFree is the expected result for 2, so that row starts from Immobile.
    kit.attack->whileAttack = common::whileAtk::WalkFree;
    if (c.watk == 2) kit.attack->whileAttack = common::whileAtk::Immobile;
    kit.player->sendMessage("WhileAttackSet", OpArg{c.watk});
    EXPECT_EQ(kit.attack->whileAttack, c.expect) << c.watk;
  }
}

// Attack controller and stat block each keep a reference to the main model. Both must follow a
// change of model, or the stat block would go on working with the old one.
TEST_F(AttackTriggerCTest, TheRigsNewModelBecomesTheMainModelOfTheStatBlockToo) {
  kit.build();
  GameObject& model = world.createObject("Model2");
  kit.attack->useRigModel(model, nullptr);
  EXPECT_EQ(kit.attack->mainModel, Ref<GameObject>(model));
  EXPECT_EQ(kit.status->mainModel, Ref<GameObject>(model));
}

}  // namespace
