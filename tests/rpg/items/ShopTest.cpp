// The shop: buying with enough and too little cash, a full bag, selling stacks and
// equipment, the quantity field, empty slots, the windows that outlive "e", and the guard
// on totals beyond the 32-bit range.
#include <gtest/gtest.h>

#include <limits>

#include "ItemKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/items/windows/Shop.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;

namespace {

// Opens the shop the way a player does, by key and clicks, or calls ShopBuy and ShopSell directly
// where the windows do not matter.
class ShopTest : public ::testing::Test, public ItemWorld {
 protected:
  ShopTest() {
    // Usable 2 and equipment 2 share an id but are different records, so different prices show
    // which list was used.
    db->usableItem[2].price = 10;
    db->equipment[2].price = 25;
    GameObject& s = world.createObject("Shop");
    shop = s.addComponent<Shop>();
    shop->database = db->gameObject();
    shop->itemShopSlot = {2, 0, 0, 0, 0, 0, 0, 0};
    shop->equipmentShopSlot = {2, 0, 0, 0, 0, 0, 0, 0};
    shop->player = bag->gameObject();
    // Stands in for walking into the zone; the key and the prompt depend on it.
    shop->enter = true;
    world.step();
  }
  // The first step sees the key go down. The second sees it released, so a later press counts as
  // new, and draws the page that clicks need.
  void pressE() {
    world.input().setKey("e", true);
    world.step();
    world.input().setKey("e", false);
    world.step();
  }
  bool click(const char* caption) { return clickGui(world, caption); }
  bool drawn(const std::string& caption, GuiDrawKind kind = GuiDrawKind::Box) {
    return findGuiControl(world.system<Gui>(), caption, kind) != nullptr;
  }
  // Walks through the windows up to a typed quantity but does not buy. A failed ASSERT leaves just
  // this helper, and the calling test goes on.
  void buyUsable(const char* quantity) {
    pressE();
    ASSERT_TRUE(click("Buy"));
    world.step();
    ASSERT_TRUE(clickGuiAt(world, {290, 255, 50, 50}));
    world.step();
    ASSERT_TRUE(clickGuiAt(world, {645, 250, 50, 20}));  // the quantity field takes the keyboard
    // The field starts with 1, and without the backspace a typed 3 would be added to it.
    world.input().typeText("\b");
    world.input().typeText(quantity);
    world.step();
    world.step();
  }
  Shop* shop = nullptr;
};

TEST_F(ShopTest, BuyingNeedsTheWholeTotal) {
  bag->cash = 25;
  buyUsable("3");
  // Three at 10 each cost 30, more than the 25 held, so neither cash nor bag may change.
  EXPECT_EQ(shop->num, 3);
  ASSERT_TRUE(click("Buy"));
  EXPECT_TRUE(shop->buyerror);
  EXPECT_EQ(shop->buyErrorLog, Shop::kNotEnoughCash);
  EXPECT_TRUE(world.console().contains("30"));
  EXPECT_EQ(bag->cash, 25);
  EXPECT_EQ(bag->itemSlot[0], 0);
  world.step();
  EXPECT_TRUE(drawn(Shop::kNotEnoughCash));
  ASSERT_TRUE(click("OK"));

  bag->cash = 30;
  world.step();
  // The slot is clicked again after the error box, but no quantity is typed: the 3 from before
  // still applies.
  ASSERT_TRUE(clickGuiAt(world, {290, 255, 50, 50}));
  world.step();
  ASSERT_TRUE(click("Buy"));
  EXPECT_EQ(bag->cash, 0);
  EXPECT_EQ(bag->itemSlot[0], 2);
  EXPECT_EQ(bag->itemQuantity[0], 3);
}

TEST_F(ShopTest, AFullBagKeepsTheCashUnlessTheWareStacks) {
  bag->itemSlot.assign(16, 5);
  bag->itemQuantity.assign(16, 1);
  shop->shopItem = true;
  shop->ShopBuy(3, 0, 10, 1);
  EXPECT_EQ(shop->buyErrorLog, Shop::kFull);
  EXPECT_EQ(bag->cash, 500);
  shop->buyerror = false;
  // The third argument is the price of the whole purchase, not of one piece: 500 - 20 = 480 for
  // two. Id 5 stacks in slot 0, so the full bag does not matter.
  shop->ShopBuy(5, 0, 20, 2);
  EXPECT_FALSE(shop->buyerror);
  EXPECT_EQ(bag->itemQuantity[0], 3);
  EXPECT_EQ(bag->cash, 480);
}

TEST_F(ShopTest, TotalsBeyondThePurseAreRefusedNotWrapped) {
  // 99 pieces come to 21,260,088,036. Cut to 32 bits that would be -214,748,444, which any purse
  // could pay.
  db->usableItem[2].price = std::numeric_limits<int>::max() / 10;
  bag->cash = std::numeric_limits<int>::max();
  buyUsable("99");
  ASSERT_TRUE(click("Buy"));
  EXPECT_EQ(shop->buyErrorLog, Shop::kNotEnoughCash);
  EXPECT_EQ(bag->cash, std::numeric_limits<int>::max());
  EXPECT_EQ(bag->itemSlot[0], 0);
}

TEST_F(ShopTest, SellingMoreThanHeldSellsAllAndEquipmentSellsForHalf) {
  bag->itemSlot[0] = 2;
  bag->itemQuantity[0] = 3;
  bag->itemSlot[1] = 4;
  bag->itemQuantity[1] = 1;
  shop->itemInven = true;
  // Five are asked for at 5 each but three are held, so 15 is paid: 500 + 15 = 515.
  shop->ShopSell(0, 0, 5, 5);
  EXPECT_EQ(bag->cash, 515);
  EXPECT_EQ(bag->itemSlot[0], 4) << "the emptied slot compacts";

  bag->equipment = {1, 2, 0, 0, 0, 0, 0, 0};
  pressE();
  ASSERT_TRUE(click("Sell"));
  world.step();
  ASSERT_TRUE(click("Equip"));
  world.step();
  // The second equipment slot holds the Axe. Half of 25 in whole numbers is 12, and 515 + 12 =
  // 527.
  ASSERT_TRUE(clickGuiAt(world, {350, 375, 50, 50}));
  world.step();
  EXPECT_TRUE(drawn("Price 12"));
  ASSERT_TRUE(click("Sell"));
  EXPECT_EQ(bag->cash, 527);
  EXPECT_EQ(bag->equipment, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ShopTest, TheQuantityFieldIgnoresLettersAndAnEmptyFieldBuysNothing) {
  buyUsable("x");
  // A backspace and a letter typed together leave the quantity at 1, while the lone backspace
  // below empties the field and gives 0.
  EXPECT_EQ(shop->num, 1);
  world.input().typeText("\b");
  world.step();
  world.step();
  EXPECT_EQ(shop->num, 0);
  ASSERT_TRUE(click("Buy"));
  // The window stays open after a purchase of nothing, so a quantity can still be typed.
  EXPECT_TRUE(shop->buywindow);
  EXPECT_EQ(bag->cash, 500);
}

TEST_F(ShopTest, AnEmptySlotOpensNoWindow) {
  pressE();
  ASSERT_TRUE(click("Buy"));
  world.step();
  // The second shop slot holds id 0.
  ASSERT_TRUE(clickGuiAt(world, {350, 255, 50, 50}));
  world.step();
  EXPECT_FALSE(shop->buywindow);
  EXPECT_TRUE(drawn("Shop"));
}

TEST_F(ShopTest, ClosingWithEKeepsAnOpenPriceWindowWorking) {
  buyUsable("2");
  pressE();
  // The key closes the menu and lets time run again, but the price window is separate and still
  // takes the purchase of 2 at 10.
  EXPECT_FALSE(shop->menu);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_TRUE(drawn("Price 10"));
  ASSERT_TRUE(click("Buy"));
  EXPECT_EQ(bag->itemQuantity[0], 2);
  EXPECT_EQ(bag->cash, 480);
  // Opening again clears every page and shows the main box.
  pressE();
  EXPECT_TRUE(shop->menu);
  EXPECT_FALSE(shop->shopItem);
  EXPECT_TRUE(drawn("Buy", GuiDrawKind::Button));
}

TEST_F(ShopTest, LeavingTheZoneHidesThePrompt) {
  shop->button.name = "shop_prompt";
  world.step();
  auto prompt = [&] {
    // The prompt is a picture without a caption to search for, so it is found by its texture name.
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.texture == "shop_prompt") return true;
    return false;
  };
  EXPECT_TRUE(prompt());
  shop->enter = false;
  world.step();
  EXPECT_FALSE(prompt());
}

}  // namespace
