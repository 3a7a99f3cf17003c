// The bag's window: the keys, the shared pause rule, the place it returns to, and the
// clicks of the bag and equipment pages.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/hud/RpgWindow.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;

namespace {

// Works the bag's window as a player would, with keys and clicks at fixed rectangles, and reads
// the result from the bag's arrays, the status, the time scale and the cursor. ItemWorld supplies
// the world and the player's parts. A click needs a drawn window, so the tests open the menu and
// step the world once before the first one. The arrays are set before that first step.
class WindowsTest : public ::testing::Test, public ItemWorld {
 protected:
  // Steps once with the key down and once with it up, so the next press of the same key counts as
  // a new one.
  void press(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }
  // A slot of the open window, by its rectangle inside the window.
  bool clickSlot(Rect r) { return clickGuiAt(world, r, 1); }
};

TEST_F(WindowsTest, TheKeysOpenAndCloseUnlessAnotherWindowPausedTheGame) {
  world.step();
  for (const char* key : {"i", "return", "enter"}) {
    SCOPED_TRACE(key);
    press(key);
    EXPECT_TRUE(bag->menu);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
    press(key);
    EXPECT_FALSE(bag->menu);
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  }
  // The pause has one holder at a time: a second request returns false, and the bag's key is
  // ignored until closeRpgWindow frees it.
  ASSERT_TRUE(openRpgWindow(world));  // another window
  EXPECT_FALSE(openRpgWindow(world));
  press("i");
  EXPECT_FALSE(bag->menu);
  closeRpgWindow(world);
  press("i");
  EXPECT_TRUE(bag->menu);
}

TEST_F(WindowsTest, AWindowLeftOffTheScreenOpensAtItsFirstPlace) {
  world.step();
  bag->windowRect = {1260, 140, 280, 385};
  bag->OnOffMenu();
  EXPECT_EQ(bag->windowRect, Inventory::kHomeRect);
  bag->OnOffMenu();
  bag->windowRect = {100, -60, 280, 385};
  bag->OnOffMenu();
  EXPECT_EQ(bag->windowRect, (Rect{100, -60, 280, 385}));
}

TEST_F(WindowsTest, PressingAHealingItemHealsEmptiesTheSlotAndMovesTheRestUp) {
  db->usableItem[1].hpRecover = 30;
  db->usableItem[3].unusable = true;
  bag->itemSlot = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bag->itemQuantity = {1, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  world.step();
  bag->OnOffMenu();
  world.step();
  ASSERT_NE(findGuiControl(world.system<Gui>(), "Items", GuiDrawKind::Window), nullptr);
  // The first slot holds one of item 1. Using it brings the quantity to 0, so {1, 2, 3} with {1,
  // 4, 2} becomes {2, 3} with {4, 2}.
  ASSERT_TRUE(clickSlot({30, 115, 50, 50}));
  EXPECT_EQ(status->health, 70);
  EXPECT_EQ(bag->itemSlot[0], 2);
  EXPECT_EQ(bag->itemSlot[1], 3);
  EXPECT_EQ(bag->itemQuantity[0], 4);
  // The second slot now holds item 3, which is marked unusable: the click lands but the quantity
  // stays 2.
  ASSERT_TRUE(clickSlot({90, 115, 50, 50}));  // the held-only item
  EXPECT_EQ(bag->itemQuantity[1], 2);
  EXPECT_NE(findGuiControl(world.system<Gui>(), "$ 500", GuiDrawKind::Label), nullptr);
  ASSERT_TRUE(clickSlot({250, 2, 30, 30}));
  EXPECT_FALSE(bag->menu);
}

TEST_F(WindowsTest, TheEquipmentPageSwapsWeaponsAndTakesOnlyTheArmourOff) {
  bag->weaponEquip = 1;
  bag->armorEquip = 3;
  bag->equipment = {2, 0, 0, 0, 0, 0, 0, 0};
  world.step();
  bag->OnOffMenu();
  world.step();
  ASSERT_TRUE(clickGui(world, "Equip"));
  EXPECT_TRUE(bag->equipMenu);
  world.step();  // the tab acts after this pass's window was drawn
  EXPECT_NE(findGuiControl(world.system<Gui>(), "Equipment", GuiDrawKind::Window), nullptr);

  ASSERT_TRUE(clickSlot({100, 115, 50, 50}));
  EXPECT_EQ(bag->weaponEquip, 1) << "the weapon may not be taken off";
  ASSERT_TRUE(clickSlot({100, 175, 50, 50}));
  EXPECT_EQ(bag->armorEquip, 0);
  // The armour taken off goes to the first free place, behind the 2.
  EXPECT_EQ(bag->equipment, (std::vector<int>{2, 3, 0, 0, 0, 0, 0, 0}));

  // Presses the bag's first place. Weapon 2 leaves {2, 3}, the 3 moves up, and the old weapon 1 is
  // put behind it, giving {3, 1}.
  ASSERT_TRUE(clickSlot({30, 235, 50, 50}));
  EXPECT_EQ(bag->weaponEquip, 2);
  EXPECT_EQ(bag->equipment, (std::vector<int>{3, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(status->weaponAtk, 20);

  // The page survives closing.
  bag->OnOffMenu();
  bag->OnOffMenu();
  world.step();
  EXPECT_NE(findGuiControl(world.system<Gui>(), "Equipment", GuiDrawKind::Window), nullptr);
}

}  // namespace
