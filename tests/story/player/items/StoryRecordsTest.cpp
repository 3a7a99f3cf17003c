// The story game's item and recipe databases load from a scene with the shared records'
// fields and defaults, and look ids up with the shared range check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "story/player/PlayerTypes.h"
#include "story/player/items/CraftingDataC.h"
#include "story/player/items/ItemDataC.h"

using namespace engine;
using common::Equip;

namespace {

// Each list opens with a blank record, so index 0 stands for no item and the Medkit is usable 1,
// the Bat equipment 1 and the Vest equipment 2. The template's id "swing" differs from its name
// "BatSwing", which lets the test tell a resolved reference from the raw text.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Items", "components": [ { "type": "ItemDataC", "fields": {
        "usableItem": [ { "itemName": "" }, { "itemName": "Medkit", "hpRecover": 50, "price": 30 } ],
        "equipment": [ { "itemName": "" },
                       { "itemName": "Bat", "attack": 7, "attackPrefab": "swing", "whileAttack": 2,
                         "attackCombo": ["batSwing1", "batSwing2"], "idleAnimation": "batIdle" },
                       { "itemName": "Vest", "EquipmentType": 1, "defense": 4 } ] } } ] },
    { "name": "Recipes", "components": [ { "type": "CraftingDataC", "fields": { "craftingData": [
        { "itemName": "Medkit", "ingredient": [ { "itemId": 2, "quantity": 3 } ],
          "gotItem": { "itemId": 1 } } ] } } ] }
  ],
  "templates": [ { "id": "swing", "name": "BatSwing" } ]
})";

TEST(StoryRecordsTest, TheItemAndRecipeDatabasesLoadWithTheSharedRecords) {
  World world;
  TypeRegistry types(world.console());
  story::registerPlayerTypes(types);
  ASSERT_GT(loadSceneText(world, "Records", kScene), 0);
  // Must come before the out-of-range lookup below, which writes a console line of its own.
  EXPECT_EQ(world.console().lines(), std::vector<std::string>{}) << "every field known and in range";

  const auto& items = *world.find("Items")->getComponent<story::ItemDataC>();
  EXPECT_EQ(items.usable(1).itemName, "Medkit");
  EXPECT_EQ(items.usable(1).hpRecover, 50);
  const Equip& bat = items.equip(1);
  EXPECT_EQ(bat.attack, 7);
  ASSERT_TRUE(bat.attackPrefab);
  EXPECT_EQ(bat.attackPrefab->name(), "BatSwing");
  // The scene gives the plain number 2, and the loader turns it into the enum value.
  EXPECT_EQ(bat.whileAttack, Equip::whileAtk::WalkFree);
  EXPECT_EQ(bat.attackCombo, (std::vector<std::string>{"batSwing1", "batSwing2"}));
  // The Bat's record leaves out attackSpeed and assignAllWeapon, so both checks read the record's
  // own defaults.
  EXPECT_FLOAT_EQ(bat.attackSpeed, 0.18f) << "the default";
  EXPECT_TRUE(bat.assignAllWeapon);
  EXPECT_EQ(items.equip(2).EquipmentType, Equip::EqType::Armor);
  // The list holds indices 0 to 2. Index 7 still yields a readable record with an empty name, and
  // that single lookup logs exactly one line.
  EXPECT_EQ(items.equip(7).itemName, "") << "out of range reads as none";
  EXPECT_EQ(world.console().countContaining("Equipment 7"), 1);

  const auto& recipes = *world.find("Recipes")->getComponent<story::CraftingDataC>();
  ASSERT_EQ(recipes.craftingData.size(), 1u);
  const common::CraftData& medkit = recipes.craftingData[0];
  ASSERT_EQ(medkit.ingredient.size(), 1u);
  EXPECT_EQ(medkit.ingredient[0].itemId, 2);
  EXPECT_EQ(medkit.ingredient[0].quantity, 3);
  // The ingredient names no itemType and gotItem no quantity, so Usable here and the 1 below are
  // defaults.
  EXPECT_EQ(medkit.ingredient[0].itemType, common::ItType::Usable);
  EXPECT_EQ(medkit.gotItem.itemId, 1);
  EXPECT_EQ(medkit.gotItem.quantity, 1);
}

}  // namespace
