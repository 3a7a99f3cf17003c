// The crafting station: recipes with enough, too few and repeated ingredients, equipment
// ingredients, a full bag, the list's nine buttons, and the recipe page's rows.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/items/windows/Crafting.h"
#include "rpg/items/database/CraftingData.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;
using common::ItType;

namespace {

// Builds one recipe record; the ingredient list keeps its order and may name an id twice.
common::CraftData recipe(std::string name, std::vector<common::Ingredients> in, common::Ingredients got) {
  common::CraftData r;
  r.itemName = std::move(name);
  r.ingredient = std::move(in);
  r.gotItem = got;
  return r;
}

// GoogleTest makes a new fixture for each test, and ItemWorld is a base, so db and bag already
// exist when the constructor body below uses them.
class CraftingTest : public ::testing::Test, public ItemWorld {
 protected:
  CraftingTest() {
    GameObject& d = world.createObject("Recipes");
    recipes = d.addComponent<CraftingData>();
    // Each ingredient reads id, kind, quantity. Station entries are indexes into this list, so 0
    // is Elixir, 1 is Twin and 2 is Forge.
    recipes->craftingData = {
        recipe("Elixir", {{3, ItType::Usable, 2}, {4, ItType::Equipment, 1}}, {6, ItType::Usable, 1}),
        recipe("Twin", {{3, ItType::Usable, 1}, {3, ItType::Usable, 1}}, {7, ItType::Usable, 1}),
        recipe("Forge", {{2, ItType::Equipment, 2}}, {5, ItType::Equipment, 1})};
    GameObject& s = world.createObject("Station");
    station = s.addComponent<Crafting>();
    station->itemDatabase = db->gameObject();
    station->craftingDatabase = d;
    station->craftingListId = {0, 1, 2};
    // The bag starts with exactly what Elixir asks for: two of usable 3 and one piece of equipment
    // 4.
    bag->itemSlot[0] = 3;
    bag->itemQuantity[0] = 2;
    bag->equipment[0] = 4;
    // The station gets its player during this step; the first test checks that, since nothing here
    // sets it.
    world.step();
  }
  // Goes straight to the recipe page without clicking the list. The selection must be set before
  // ShowItemQuantity, which counts what the bag holds for that recipe.
  void open(int recipeIndex) {
    station->OnOffMenu();
    station->selection = recipeIndex;
    station->ShowItemQuantity();
    station->uiPage = 2;
  }
  bool craft() {
    // The button has to be drawn on the current page before a click can find it.
    world.step();
    return clickGui(world, "Craft");
  }
  CraftingData* recipes = nullptr;
  Crafting* station = nullptr;
};

TEST_F(CraftingTest, EnoughIngredientsMakeTheResultAndAreUsedUp) {
  EXPECT_EQ(station->player, Ref<GameObject>(bag->gameObject()));
  open(0);
  EXPECT_EQ(station->itemQty[0], 2);
  EXPECT_EQ(station->itemQty[1], 1);
  ASSERT_TRUE(craft());
  // Elixir takes both of usable 3, which empties slot 0, so the result lands there rather than in
  // slot 1.
  EXPECT_EQ(bag->itemSlot[0], 6) << "the emptied slot compacts";
  EXPECT_EQ(bag->itemQuantity[0], 1);
  EXPECT_EQ(bag->equipment[0], 0);
  EXPECT_EQ(station->showError, "You Got Elixir");
  // The held counts are read again after crafting, so the page does not go on showing 2 and 1.
  EXPECT_EQ(station->itemQty[0], 0);
  EXPECT_EQ(station->itemQty[1], 0);
}

TEST_F(CraftingTest, TooFewChangesNothing) {
  // Elixir asks for two of usable 3, so one held is refused, and the equipment piece must stay as
  // well.
  bag->itemQuantity[0] = 1;
  open(0);
  ASSERT_TRUE(craft());
  EXPECT_EQ(station->showError, Crafting::kNotEnough);
  EXPECT_EQ(bag->itemQuantity[0], 1);
  EXPECT_EQ(bag->equipment[0], 4);
  world.step();
  EXPECT_NE(findGuiControl(world.system<Gui>(), Crafting::kNotEnough, GuiDrawKind::Label), nullptr);
}

TEST_F(CraftingTest, AnIdListedTwiceIsCheckedOnceAndTakenTwice) {
  open(1);
  bag->itemQuantity[0] = 1;  // each row asks for one: both checks pass on the one held
  ASSERT_TRUE(craft());
  EXPECT_EQ(station->showError, "You Got Twin");
  EXPECT_EQ(bag->itemSlot[0], 7);
  // FindItemSlot answers 66 when an id is not in the bag: the first row used up the single piece
  // and the second found none left.
  EXPECT_EQ(bag->FindItemSlot(3), 66);
}

TEST_F(CraftingTest, AnEquipmentIngredientIsOnePieceWhateverItsQuantity) {
  // Forge asks for two of equipment 2, but one piece goes: {2, 2} becomes {2}, and the result 5
  // fills the next slot.
  bag->equipment = {2, 2, 0, 0, 0, 0, 0, 0};
  open(2);
  ASSERT_TRUE(craft());
  EXPECT_EQ(bag->equipment, (std::vector<int>{2, 5, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CraftingTest, AFullBagReportsBeforeTheIngredientsWouldFreeASlot) {
  // Sixteen slots of two each leave no room for usable 6. Elixir would empty slot 0, but the room
  // check comes before the taking.
  bag->itemSlot.assign(16, 3);
  bag->itemQuantity.assign(16, 2);
  open(0);
  ASSERT_TRUE(craft());
  EXPECT_EQ(station->showError, Crafting::kFull);
  EXPECT_EQ(bag->itemQuantity[0], 2);
  EXPECT_EQ(bag->equipment[0], 4);
}

TEST_F(CraftingTest, TheListShowsNineRecipesAndThePageFiveRowsButAllAreUsed) {
  std::vector<common::Ingredients> seven;
  for (int i = 1; i <= 7; ++i) seven.push_back({i, ItType::Usable, 1});
  recipes->craftingData.push_back(recipe("Seven", seven, {1, ItType::Usable, 1}));
  // Fourteen entries, of which 40 and -1 have no recipe, leave twelve. Index 3 is the Seven recipe
  // pushed above.
  station->craftingListId = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 40, -1};
  // The list changed after the fixture's step, so the station has to read it again.
  station->GetCraftingData();
  EXPECT_EQ(station->craftingData.size(), 12u);
  EXPECT_EQ(world.console().count("Crafting: recipe 40 is not in the recipe database; left out"), 1);
  station->OnOffMenu();
  world.step();
  int listed = 0;
  // The width of 350 tells the recipe buttons from the other buttons on the page.
  for (const GuiDrawItem& item : world.system<Gui>().drawList())
    if (item.kind == GuiDrawKind::Button && item.rect.width == 350) ++listed;
  EXPECT_EQ(listed, 9);
  ASSERT_TRUE(clickGui(world, "Seven"));
  EXPECT_EQ(station->uiPage, 2);
  for (std::size_t i = 0; i < 7; ++i) {
    bag->itemSlot[i] = static_cast<int>(i) + 1;
    bag->itemQuantity[i] = 1;
  }
  bag->itemQuantity[6] = 0;  // the seventh is missing
  world.step();
  int rows = 0;
  // An ingredient row is recognised by its label starting with an opening bracket.
  for (const GuiDrawItem& item : world.system<Gui>().drawList())
    if (item.kind == GuiDrawKind::Label && item.text.rfind("(", 0) == 0) ++rows;
  EXPECT_EQ(rows, 5);
  ASSERT_TRUE(clickGui(world, "Craft"));
  EXPECT_EQ(station->showError, Crafting::kNotEnough);
}

TEST_F(CraftingTest, TheKeyOpensOnlyInTheZoneAndTheMenuFollowsThePauseRule) {
  // The fixture leaves the station's zone flag unset, so this key press must not open the page.
  world.input().setKey("e", true);
  world.step();
  world.input().setKey("e", false);
  EXPECT_EQ(station->uiPage, 0);
  station->enter = true;
  // With time already stopped the menu refuses to open, even inside the zone.
  world.time().setTimeScale(0);
  station->OnOffMenu();
  EXPECT_EQ(station->uiPage, 0);
  world.time().setTimeScale(1);
  station->showError = "old";
  station->OnOffMenu();
  EXPECT_EQ(station->uiPage, 1);
  // Opening clears the message of the last visit and stops time; the X button below sets the time
  // scale back to 1.
  EXPECT_EQ(station->showError, "");
  EXPECT_EQ(world.time().timeScale(), 0);
  world.step();
  ASSERT_TRUE(clickGui(world, "X"));
  EXPECT_EQ(station->uiPage, 0);
  EXPECT_EQ(world.time().timeScale(), 1);
}

}  // namespace
