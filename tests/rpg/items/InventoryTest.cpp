// The bag: adding to a stack and to a new slot, a full bag, removing, checking, using, and
// putting equipment on and taking it off with the stat sums, the weapon meshes and what a
// weapon hands to the attacks.
#include <gtest/gtest.h>

#include <vector>

#include "ItemKit.h"
#include "platform/core/Console.h"
#include "rpg/items/inventory/EquipmentNotices.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;

namespace {

// Pads with 0, the mark of an empty slot, so a test can compare a whole bag while naming just its
// front. A front longer than the length would be cut.
std::vector<int> bagOf(std::vector<int> front, std::size_t length) {
  front.resize(length, 0);
  return front;
}

class InventoryTest : public ::testing::Test, public ItemWorld {
 protected:
  // Sets ids and quantities together, because the two lists are matched by index.
  void fill(std::vector<int> slots, std::vector<int> quantities) {
    bag->itemSlot = bagOf(std::move(slots), 16);
    bag->itemQuantity = bagOf(std::move(quantities), 16);
  }
};

TEST_F(InventoryTest, AddingStacksOnTheSameIdOrFillsTheFirstEmptySlot) {
  fill({1, 2, 5}, {1, 1, 4});
  // AddItem returns true when the bag refuses, so false here means the three were taken: 4 + 3 = 7
  // in slot 2.
  EXPECT_FALSE(bag->AddItem(5, 3));
  EXPECT_EQ(bag->itemQuantity[2], 7);
  EXPECT_FALSE(bag->AddItem(6, 2));
  EXPECT_EQ(bag->itemSlot[3], 6);
  EXPECT_EQ(bag->itemQuantity[3], 2);
  // Id 0 matches the first empty slot: its quantity lands there and the slot stays empty.
  EXPECT_FALSE(bag->AddItem(0, 9));
  EXPECT_EQ(bag->itemSlot[4], 0);
  EXPECT_EQ(bag->itemQuantity[4], 9);
}

TEST_F(InventoryTest, AFullBagRefusesANewIdButStillStacks) {
  std::vector<int> full(16, 2);
  // One different id in the last slot shows that the search for a stack reaches the end of the
  // bag.
  full[15] = 7;
  fill(full, std::vector<int>(16, 1));
  EXPECT_TRUE(bag->AddItem(3, 1));
  EXPECT_EQ(world.console().count(Inventory::kFull), 1);
  EXPECT_EQ(bag->itemSlot, full);
  EXPECT_FALSE(bag->AddItem(7, 4));
  EXPECT_EQ(bag->itemQuantity[15], 5);

  bag->equipment = std::vector<int>(8, 1);
  // Equipment has its own eight slots but reports with the same message, so the running count goes
  // from 1 to 2.
  EXPECT_TRUE(bag->AddEquipment(2));
  EXPECT_EQ(world.console().count(Inventory::kFull), 2);
}

TEST_F(InventoryTest, RemovingBelowZeroEmptiesAndCompactsTheSlot) {
  fill({1, 2, 3}, {5, 3, 1});
  // Asking for five of the three held still counts as removed. Slot 1 empties, and id 3 moves down
  // from slot 2 together with its quantity.
  EXPECT_TRUE(bag->RemoveItem(2, 5));
  EXPECT_EQ(bag->itemSlot, bagOf({1, 3}, 16));
  EXPECT_EQ(bag->itemQuantity, bagOf({5, 1}, 16));
  EXPECT_TRUE(bag->RemoveItem(1, 2));
  EXPECT_EQ(bag->itemQuantity[0], 3);

  EXPECT_FALSE(bag->RemoveItem(6, 1));
  EXPECT_EQ(world.console().count(Inventory::kNoItem), 1);
  // The not-found answers are 66 for items and 58 for equipment, both past the end of their lists
  // of 16 and 8. Test for them before using the result as an index.
  EXPECT_EQ(bag->FindItemSlot(6), 66);
  EXPECT_EQ(bag->FindEquipmentSlot(4), 58);

  bag->equipment = bagOf({1, 2, 1}, 8);
  EXPECT_TRUE(bag->RemoveEquipment(1));  // one piece a call
  // The first matching piece goes and the rest move down: {1, 2, 1} becomes {2, 1}, with the later
  // 1 kept.
  EXPECT_EQ(bag->equipment, bagOf({2, 1}, 8));
  EXPECT_FALSE(bag->RemoveEquipment(5));
}

TEST_F(InventoryTest, CheckingCountsTheFirstSlotOfAnIdAndAnyEquipmentPiece) {
  fill({4, 4}, {1, 9});
  bag->equipment = bagOf({3}, 8);
  bag->weaponEquip = 1;
  struct Case {
    int id, type, qty;
    bool expected;
  };
  // Type 0 looks in the item slots and type 1 in the equipment slots. Type 2 is neither, so the
  // last row is false although id 4 is held.
  for (const Case& c : std::vector<Case>{{4, 0, 1, true},
                                         {4, 0, 2, false},  // the first slot decides
                                         {5, 0, 1, false},
                                         {3, 1, 3, true},  // the quantity is ignored
                                         {1, 1, 1, false},  // worn pieces do not count
                                         {4, 2, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " type " << c.type << " qty " << c.qty);
    EXPECT_EQ(bag->CheckItem(c.id, c.type, c.qty), c.expected);
  }
}

TEST_F(InventoryTest, UsingHealsWithinTheMaximumAndRaisesTheBaseStatsForGood) {
  common::Usable& potion = db->usableItem[1];
  potion.hpRecover = 100;
  potion.mpRecover = 5;
  common::Usable& tonic = db->usableItem[2];
  tonic.atkPlus = 2;
  tonic.defPlus = 3;
  tonic.matkPlus = 4;
  tonic.mdefPlus = 5;
  // Mana starts close to the maximum so that 90 + 5 stays below it, while health at 40 + 100 has
  // to be cut to 100.
  status->mana = 90;
  fill({1, 2}, {1, 1});

  bag->UseItem(1);
  EXPECT_EQ(status->health, 100);
  EXPECT_EQ(status->mana, 95);
  EXPECT_EQ(bag->itemQuantity[0], 1) << "the bag page takes the quantity";

  bag->UseItem(2);
  // Both start values come from ItemWorld: attack 5 + 2 and magic attack 3 + 4 make 7 each.
  EXPECT_EQ(status->atk, 7);
  EXPECT_EQ(status->def, 3);
  EXPECT_EQ(status->matk, 7);
  EXPECT_EQ(status->mdef, 5);
  EXPECT_EQ(status->addAtk, 0) << "the attack totals wait for the next recalculation";
}

TEST_F(InventoryTest, NothingWornGivesNoBonusAtStart) {
  world.step();
  EXPECT_EQ(status->weaponAtk, 0);
  EXPECT_EQ(status->weaponMatk, 0);
  EXPECT_EQ(status->addDef, 0);
  EXPECT_EQ(status->addMdef, 0);
  // The total is the base attack of 5 plus a worn bonus of 0.
  EXPECT_EQ(status->addAtk, 5);
}

TEST_F(InventoryTest, WornPiecesAddTheirBonusesAtStart) {
  bag->weaponEquip = 4;
  bag->armorEquip = 5;
  world.step();
  // weaponAtk sums both worn pieces, not just the weapon: Staff 2 + Robe 1 = 3.
  EXPECT_EQ(status->weaponAtk, 3);
  EXPECT_EQ(status->weaponMatk, 9);
  EXPECT_EQ(status->addDef, 2);
  EXPECT_EQ(status->addMdef, 4);
  // Totals add the base stats: attack 5 + 3 = 8 and magic attack 3 + 9 = 12.
  EXPECT_EQ(status->addAtk, 8);
  EXPECT_EQ(status->addMatk, 12);
}

TEST_F(InventoryTest, PuttingOnFromTheBagSwapsWithThePieceWorn) {
  // Start-up is over before the bag is changed, so the sums checked below come from EquipItem
  // itself.
  world.step();
  bag->equipment = bagOf({3, 5, 2, 4}, 8);
  bag->weaponEquip = 1;
  // The arguments are the equipment id and the bag slot it comes from. Taking slot 2 leaves {3, 5,
  // 4}, and the Sword worn before goes to the end.
  bag->EquipItem(2, 2);
  EXPECT_EQ(bag->weaponEquip, 2);
  EXPECT_EQ(bag->equipment, bagOf({3, 5, 4, 1}, 8)) << "compacted, the old weapon appended";
  EXPECT_EQ(status->weaponAtk, 20);
  EXPECT_EQ(status->addAtk, 25);

  bag->EquipItem(3, 0);
  EXPECT_EQ(bag->armorEquip, 3);
  // No armour was worn, so nothing comes back and the bag gets one piece shorter.
  EXPECT_EQ(bag->equipment, bagOf({5, 4, 1}, 8));
  // Armour goes to its own place: the Axe keeps its 20, and the Mail alone gives the defence of 6.
  EXPECT_EQ(status->weaponAtk, 20);
  EXPECT_EQ(status->addDef, 6);
}

TEST_F(InventoryTest, PuttingOnFromOutsideTheBagLeavesItsSlotsAlone) {
  world.step();
  bag->equipment = bagOf({3}, 8);
  // Slot 13 is past the eight equipment slots, which marks a piece that does not come from the
  // bag, so no slot is emptied.
  bag->EquipItem(1, 13);
  EXPECT_EQ(bag->equipment, bagOf({3}, 8)) << "nothing worn before: no change";
  bag->EquipItem(2, 13);
  EXPECT_EQ(bag->equipment, bagOf({3, 1}, 8)) << "the weapon worn before is appended";
  // Id 0 means no equipment. Its record has the weapon type, yet the call must not replace the
  // Axe.
  bag->EquipItem(0, 0);
  EXPECT_EQ(bag->weaponEquip, 2);
  EXPECT_EQ(bag->equipment, bagOf({3, 1}, 8));
}

TEST_F(InventoryTest, TakingOffGoesByTheRecordsType) {
  world.step();
  bag->weaponEquip = 1;
  bag->armorEquip = 3;
  // All eight slots are taken, so the Mail has nowhere to go. UnEquip must find that out before it
  // clears the worn piece.
  bag->equipment = std::vector<int>(8, 2);
  bag->UnEquip(3);
  EXPECT_EQ(world.console().count(Inventory::kFull), 1);
  EXPECT_EQ(bag->armorEquip, 3) << "no room: it stays worn";

  bag->armorEquip = 0;
  bag->equipment = bagOf({2}, 8);
  bag->EquipItem(3, 8);
  // Defence sums both pieces, Sword 1 + Mail 6 = 7, and taking off the Mail leaves 1.
  EXPECT_EQ(status->addDef, 7);
  bag->UnEquip(3);
  EXPECT_EQ(bag->armorEquip, 0);
  EXPECT_EQ(bag->equipment, bagOf({2, 3}, 8));
  EXPECT_EQ(status->addDef, 1) << "down to the weapon's";

  // A weapon without a mesh is still the weapon: the armour stays on.
  bag->armorEquip = 5;
  bag->UnEquip(1);
  EXPECT_EQ(bag->weaponEquip, 0);
  EXPECT_EQ(bag->armorEquip, 5);
  EXPECT_EQ(bag->equipment, bagOf({2, 3, 1}, 8));
  EXPECT_EQ(status->addAtk, 5 + 1) << "base attack plus the armour's";
  // The Robe has no magic attack, so the base value of 3 is all that remains.
  EXPECT_EQ(status->addMatk, 3);
}

TEST_F(InventoryTest, IdsOutsideTheDatabaseReadAsNoneWithOneLine) {
  // One id is past the end of the list and one is below zero, so both bounds are covered.
  bag->weaponEquip = 99;
  bag->armorEquip = -4;
  world.step();
  EXPECT_EQ(status->weaponAtk, 0);
  EXPECT_EQ(world.console().count("Equipment 99 is not in the item database; read as none"), 1);
  EXPECT_EQ(world.console().count("Equipment -4 is not in the item database; read as none"), 1);
  bag->equipment = bagOf({77}, 8);
  bag->EquipItem(77, 0);
  // A refused id changes nothing: the worn id stays as it was and the piece keeps its bag slot.
  EXPECT_EQ(bag->weaponEquip, 99);
  EXPECT_EQ(bag->equipment[0], 77);
  bag->UseItem(1234);
  EXPECT_EQ(status->health, 40);
  bag->UseItem(1234);
  // The second use of the same id adds no second line.
  EXPECT_EQ(world.console().count("Usable item 1234 is not in the item database; read as none"), 1);
}

TEST_F(InventoryTest, AWeaponMeshReplacesTheHoldersAndTakingItOffHidesThem) {
  GameObject& hand = world.createObject("Hand");
  hand.transform().setParent(&bag->gameObject().transform(), false);
  GameObject& right = world.createObject("RightHolder");
  right.transform().setParent(&hand.transform(), false);
  // A parent and a position away from the origin show that the new mesh takes over both from the
  // holder it replaces.
  right.transform().setPosition({1, 2, 3});
  GameObject& left = world.createObject("LeftHolder");
  bag->weapon = {right, left};
  GameObject& blade = world.createTemplate("BladeMesh");
  db->equipment[1].model = blade;
  db->equipment[2].model = blade;
  // Without this flag the Axe's mesh goes to the first holder and the second is hidden; the Sword
  // keeps the default and fills both.
  db->equipment[2].assignAllWeapon = false;

  bag->EquipItem(1, 9);
  ASSERT_TRUE(bag->weapon[0] && bag->weapon[1]);
  EXPECT_EQ(bag->weapon[0]->name(), "BladeMesh(Clone)");
  EXPECT_EQ(bag->weapon[0]->transform().parent(), &hand.transform());
  EXPECT_EQ(bag->weapon[0]->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(bag->weapon[1]->name(), "BladeMesh(Clone)");
  // The replaced holder is gone from the world once this step has run.
  world.step();
  EXPECT_EQ(world.find("RightHolder"), nullptr);

  bag->EquipItem(2, 9);  // only the first holder takes it
  EXPECT_TRUE(bag->weapon[0]->activeSelf());
  EXPECT_FALSE(bag->weapon[1]->activeSelf());

  bag->UnEquip(2);
  // Taking off deactivates the meshes but leaves them in the weapon list, so both entries can
  // still be read here.
  EXPECT_FALSE(bag->weapon[0]->activeSelf());
  EXPECT_FALSE(bag->weapon[1]->activeSelf());
}

TEST_F(InventoryTest, PuttingOnAndTakingOffIsAnnouncedForTheAttacks) {
  std::vector<std::string> heard;
  // The lambda writes to a local list by reference, so no notice may be sent after the test body
  // ends.
  EquipmentNotices::of(world).listen([&](const EquipmentChange& c) {
    heard.push_back((c.kind == EquipmentChange::Kind::PutOn ? "on " : "off ") + c.record.itemName + " " +
                    (c.fist ? c.fist->name() : "-") + " " + c.player.name());
  });
  bag->fistPrefab = world.createTemplate("Fist");
  bag->EquipItem(1, 9);
  bag->EquipItem(3, 9);
  bag->allowWeaponUnequip = true;
  bag->UnEquip(1);
  // The fist prefab is set before the first change, yet both put-on notices carry none. It comes
  // with the notice for the weapon taken off.
  EXPECT_EQ(heard, (std::vector<std::string>{"on Sword - Player", "on Mail - Player", "off Sword Fist Player"}));
}

}  // namespace
