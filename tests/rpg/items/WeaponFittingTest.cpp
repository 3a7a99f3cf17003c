// What the worn weapon hands to the player's attacks and animation: the carrier, the combo
// clips on their layer, the attack settings and the movement clips of a clip-animated
// player; the weapon type and idle state of a state-machine player; the bare hands after
// the weapon comes off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/items/inventory/WeaponFitting.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;
using common::Equip;

namespace {

class WeaponFittingTest : public ::testing::Test {
 protected:
  WeaponFittingTest() {
    WeaponFitting::attach(world);
    db = world.createObject("ItemDatabase").addComponent<ItemData>();
    db->equipment = std::vector<Equip>(4);  // in place, as in ItemKit.h
    db->equipment[0].attack = 0;
    Equip& sword = db->equipment[1];
    sword.itemName = "Sword";
    sword.attackPrefab = Ref<GameObject>(swordSlash);
    sword.attackCombo = {"swing1", "swing2", "swing3"};
    sword.idleAnimation = "swordIdle";
    sword.runAnimation = "swordRun";
    sword.whileAttack = Equip::whileAtk::WalkFree;
    sword.attackSpeed = 0.25f;
    sword.attackDelay = 0.05f;
    sword.weaponType = 2;
    Equip& plain = db->equipment[2];  // a weapon with no carrier or clips of its own
    plain.itemName = "Club";
    plain.attackCombo.clear();
    Equip& boots = db->equipment[3];
    boots.itemName = "Boots";
    boots.EquipmentType = Equip::EqType::Armor;
    boots.runAnimation = "bootsRun";
  }
  // The kit's player with a bag, animated by clips or by a state machine.
  void buildPlayer(bool stateMachine) {
    kit.build([&](GameObject& p) {
      for (const char* clip : {"idle", "run", "right", "swing1", "swing2", "swing3", "swordIdle", "swordRun", "bootsRun"})
        kit.animation->addClip(clip, 0.5f);
      if (stateMachine) {
        animator = p.addComponent<Animator>();
        AnimatorLayer base;
        for (const char* name : {"idle", "swordIdle"}) {
          AnimatorState s;
          s.name = name;
          base.states.push_back(s);
        }
        animator->layers.push_back(base);
        p.addComponent<PlayerMecanimAnimation>();
      } else {
        clips = p.addComponent<PlayerAnimation>();
        clips->idle = "idle";
        clips->run = "run";
        clips->right = "right";
        clips->runMaxAnimationSpeed = 1.4f;
      }
      bag = p.addComponent<Inventory>();
      bag->database = Ref<GameObject>(db->gameObject());
      bag->fistPrefab = Ref<GameObject>(fist);
      bag->allowWeaponUnequip = true;
      bag->equipment = {1, 2, 3, 0, 0, 0, 0, 0};
    });
    world.step();
  }

  World world;
  rpg::kit::PlayerKit kit{world};
  GameObject& swordSlash = world.createTemplate("SwordSlash");
  GameObject& fist = world.createTemplate("Fist");
  ItemData* db = nullptr;
  Inventory* bag = nullptr;
  PlayerAnimation* clips = nullptr;
  Animator* animator = nullptr;
};

TEST_F(WeaponFittingTest, AWeaponHandsItsCarrierComboSettingsAndMovementClips) {
  buildPlayer(false);
  // The first argument is the record's number and the second its place in the bag: the sword,
  // number 1, lies in place 0 of {1, 2, 3, 0, ...}.
  bag->EquipItem(1, 0);
  const AttackTrigger& attack = *kit.attack;
  EXPECT_EQ(attack.attackPrefab, Ref<GameObject>(swordSlash));
  EXPECT_EQ(attack.attackCombo, (std::vector<std::string>{"swing1", "swing2", "swing3"}));
  for (const char* clip : {"swing1", "swing2", "swing3"}) EXPECT_EQ(kit.animation->state(clip)->layer, 15) << clip;
  EXPECT_EQ(attack.whileAttack, common::whileAtk::WalkFree);
  EXPECT_FLOAT_EQ(attack.attackSpeed, 0.25f);
  EXPECT_FLOAT_EQ(attack.atkDelay1, 0.05f);
  EXPECT_EQ(clips->idle, "swordIdle");
  EXPECT_EQ(clips->run, "swordRun");
  EXPECT_EQ(clips->right, "right") << "a clip the record leaves unset stays";
  EXPECT_FLOAT_EQ(kit.animation->state("swordRun")->speed, 1.4f) << "the clip speeds applied again";
}

TEST_F(WeaponFittingTest, AWeaponWithoutACarrierKeepsTheLastAndArmourFitsOnlyItsClips) {
  buildPlayer(false);
  bag->EquipItem(1, 0);
  // Wearing the sword took it out of {1, 2, 3}, and the rest moved up, so the club is now in place
  // 0.
  bag->EquipItem(2, 0);  // the club: no carrier, an empty combo list
  EXPECT_EQ(kit.attack->attackPrefab, Ref<GameObject>(swordSlash));
  EXPECT_TRUE(kit.attack->attackCombo.empty()) << "the club's own list, empty";
  // The club's record never sets attackSpeed, so 0.18 is what a fresh Equip holds. It replaces the
  // sword's 0.25: settings come over even when the carrier does not.
  EXPECT_FLOAT_EQ(kit.attack->attackSpeed, 0.18f);
  EXPECT_EQ(clips->idle, "swordIdle");

  // Each swap reorders the bag, so the places are looked up instead of written as numbers.
  bag->EquipItem(1, bag->FindEquipmentSlot(1));
  bag->EquipItem(3, bag->FindEquipmentSlot(3));  // boots: only the movement clip
  EXPECT_EQ(kit.attack->attackPrefab, Ref<GameObject>(swordSlash));
  EXPECT_EQ(kit.attack->attackCombo, (std::vector<std::string>{"swing1", "swing2", "swing3"}));
  EXPECT_FLOAT_EQ(kit.attack->attackSpeed, 0.25f);
  // The boots name a run clip but no idle clip, so run changes while idle keeps the sword's;
  // carrier, combo and speed are untouched because this record is armour.
  EXPECT_EQ(clips->run, "bootsRun");
  EXPECT_EQ(clips->idle, "swordIdle");
}

TEST_F(WeaponFittingTest, TakingTheWeaponOffBringsBackTheFistAndKeepsTheClips) {
  buildPlayer(false);
  bag->EquipItem(1, 0);
  bag->UnEquip(1);
  EXPECT_EQ(kit.attack->attackPrefab, Ref<GameObject>(fist));
  // Coming off replaces the carrier alone: the combo and the movement clips stay as the sword left
  // them.
  EXPECT_EQ(kit.attack->attackCombo, (std::vector<std::string>{"swing1", "swing2", "swing3"}));
  EXPECT_EQ(clips->idle, "swordIdle");

  // Without a bare-hands carrier the attacks have none, and say so when they would spawn one.
  bag->fistPrefab = {};
  // The sword goes on again so that there is something to take off, this time with fistPrefab
  // already empty.
  bag->EquipItem(1, bag->FindEquipmentSlot(1));
  bag->UnEquip(1);
  EXPECT_FALSE(kit.attack->attackPrefab);
  // Fire is held long enough for an attack to be tried, and the message must still appear just
  // once.
  world.input().setButton("Fire1", true);
  world.runSeconds(0.3f);
  world.input().setButton("Fire1", false);
  EXPECT_EQ(world.console().countContaining(common::AttackCore::kNoCarrier), 1);
  EXPECT_EQ(kit.count("SwordSlash") + kit.count("Fist"), 0);
}

TEST_F(WeaponFittingTest, AStateMachinePlayerTakesTheWeaponTypeAndItsIdleState) {
  buildPlayer(true);
  bag->EquipItem(1, 0);
  EXPECT_EQ(animator->getInt("weaponType"), 2);
  EXPECT_EQ(animator->currentStateName(), "swordIdle");
  EXPECT_EQ(kit.attack->attackPrefab, Ref<GameObject>(swordSlash));
  EXPECT_EQ(kit.attack->attackCombo, (std::vector<std::string>{"swing1", "swing2", "swing3"}));
  EXPECT_EQ(kit.attack->whileAttack, common::whileAtk::WalkFree);
  EXPECT_FLOAT_EQ(kit.attack->atkDelay1, 0.05f);

  // The club names no idle state: its type is set and the machine stays where it is.
  db->equipment[2].weaponType = 5;
  // Type 5 differs from the sword's 2, so reading 5 proves the club was fitted even though the
  // state did not change.
  bag->EquipItem(2, bag->FindEquipmentSlot(2));
  EXPECT_EQ(animator->getInt("weaponType"), 5);
  EXPECT_EQ(animator->currentStateName(), "swordIdle");
  EXPECT_EQ(world.console().countContaining("Club has no idle clip"), 1);
}

TEST_F(WeaponFittingTest, APlayerWithoutTheFittedPartsIsTold) {
  GameObject& p = world.createObject("Scarecrow");
  auto* scarecrowBag = p.addComponent<Inventory>();
  scarecrowBag->database = Ref<GameObject>(db->gameObject());
  world.step();
  // The number goes straight to EquipItem although this bag was never given a sword. Both missing
  // parts are reported, and weaponEquip is still set.
  scarecrowBag->EquipItem(1, 9);
  EXPECT_EQ(world.console().countContaining("Scarecrow has no AttackTrigger"), 1);
  EXPECT_EQ(world.console().countContaining("Scarecrow has no PlayerAnimation or PlayerMecanimAnimation"), 1);
  EXPECT_EQ(scarecrowBag->weaponEquip, 1) << "the bag's part is done";
}

}  // namespace
