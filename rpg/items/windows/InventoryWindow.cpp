// The bag's window: the key handling and the drawing of Inventory. One draggable window
// (id 1) shows the bag page or the equipment page; two tabs outside its left edge switch
// them. Contents are placed from the window's top-left corner, the tabs on the screen.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;

namespace rpg {

namespace {

constexpr int kWindowId = 1;
// At most 16 bag slots and 8 equipment slots are drawn; entries past these limits stay in the
// arrays but cannot be clicked here.
constexpr int kBagButtons = 16;
constexpr int kEquipmentButtons = 8;
std::size_t at(int i) { return static_cast<std::size_t>(i); }
float px(int v) { return static_cast<float>(v); }

}  // namespace

void Inventory::Update() {
  Input& in = world().input();
  if (in.getKeyDown("i") || in.getKeyDown("return") || in.getKeyDown("enter")) OnOffMenu();
}

// Opening depends on openRpgWindow agreeing, so a refused request leaves menu false and the
// position untouched. The key, the "X" buttons and both pages share this one switch.
void Inventory::OnOffMenu() {
  if (menu) {
    menu = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    menu = true;
    ResetPosition();
  }
}

void Inventory::ResetPosition() { windowRect = keptOnScreen(world(), windowRect, kHomeRect); }

void Inventory::OnGUI() {
  Gui& gui = world().system<Gui>();
  gui.setSkin(&skin);
  if (!menu) return;
  auto content = [this](int id) { ItemWindow(id); };
  // The returned rectangle is stored, so a drag carries over to the next frame and the tabs below
  // follow the window.
  if (itemMenu) windowRect = gui.window(kWindowId, windowRect, content, "Items");
  if (equipMenu) windowRect = gui.window(kWindowId, windowRect, content, "Equipment");
  // The "X" inside the content can switch menu off during this very call, so it is tested again
  // before the tabs are drawn.
  if (!menu) return;
  if (gui.button({windowRect.x - 50, windowRect.y + 105, 50, 100}, "Item")) {
    itemMenu = true;
    equipMenu = false;
  }
  if (gui.button({windowRect.x - 50, windowRect.y + 225, 50, 100}, "Equip")) {
    itemMenu = false;
    equipMenu = true;
  }
}

bool Inventory::SlotButton(Rect rect, const Texture& icon, const std::string& name, const std::string& description) {
  return world().system<Gui>().button(rect, GuiContent{"", icon, name + "\n\n" + description});
}

void Inventory::ItemWindow(int /*windowID*/) {
  if (menu && itemMenu) BagPage();
  if (menu && equipMenu) EquipmentPage();
  // The drag area covers the whole window, so it is asked for after the page has placed its
  // buttons.
  world().system<Gui>().dragWindow({0, 0, 10000, 10000});
}

void Inventory::BagPage() {
  Gui& gui = world().system<Gui>();
  if (gui.button({250, 2, 30, 30}, "X")) OnOffMenu();
  const ItemData* db = itemDatabase();
  if (!db) return;
  const int shown = bagLength() < kBagButtons ? bagLength() : kBagButtons;
  for (int k = 0; k < shown; ++k) {
    // Slots fill rows of four: k = 6 gives column 2 and row 1, so its button sits at x = 30 + 120
    // = 150 and y = 115 + 60 = 175.
    const int c = k % 4, r = k / 4;
    const common::Usable& rec = db->usable(itemSlot[at(k)]);
    if (SlotButton({px(30 + 60 * c), px(115 + 60 * r), 50, 50}, rec.icon, rec.itemName, rec.description) &&
        !rec.unusable) {
      // The id is passed on before the slot can be cleared. Using the last of a stack takes the
      // quantity from 1 to 0, which empties the slot and then sorts the bag.
      UseItem(itemSlot[at(k)]);
      if (itemQuantity[at(k)] > 0) --itemQuantity[at(k)];
      if (itemQuantity[at(k)] < 1) {
        itemSlot[at(k)] = 0;
        itemQuantity[at(k)] = 0;
        AutoSortItem();
      }
    }
    // The quantity is read afresh after a use, so the label shows the new count, or that of
    // whatever the sort put in this slot.
    if (itemQuantity[at(k)] > 0)
      gui.label({px(70 + 60 * c), px(150 + 60 * r), 20, 20}, std::to_string(itemQuantity[at(k)]));
  }
  gui.label({20, 355, 150, 50}, "$ " + std::to_string(cash));
  // Drawn after the slot buttons, since their hover text, built in SlotButton from name and
  // description, is what fills this box.
  gui.box({20, 30, 240, 60}, gui.tooltip());
}

void Inventory::EquipmentPage() {
  Gui& gui = world().system<Gui>();
  if (gui.button({250, 2, 30, 30}, "X")) OnOffMenu();
  const ItemData* db = itemDatabase();
  if (!db) return;
  gui.label({20, 130, 150, 50}, "Weapon");
  const common::Equip& worn = db->equip(weaponEquip);
  // Id 0 means nothing is worn, so a click on the empty slot does nothing; the allow flag can also
  // keep the weapon on.
  if (SlotButton({100, 115, 50, 50}, worn.icon, worn.itemName, worn.description) && allowWeaponUnequip &&
      weaponEquip != 0)
    UnEquip(weaponEquip);
  gui.label({20, 190, 150, 50}, "Armor");
  const common::Equip& armour = db->equip(armorEquip);
  if (SlotButton({100, 175, 50, 50}, armour.icon, armour.itemName, armour.description) && allowArmorUnequip &&
      armorEquip != 0)
    UnEquip(armorEquip);
  const int shown = equipmentLength() < kEquipmentButtons ? equipmentLength() : kEquipmentButtons;
  for (int k = 0; k < shown; ++k) {
    const int c = k % 4, r = k / 4;
    const common::Equip& rec = db->equip(equipment[at(k)]);
    // EquipItem gets both the id and the index k, which tells it the bag slot the piece comes
    // from.
    if (SlotButton({px(30 + 60 * c), px(235 + 60 * r), 50, 50}, rec.icon, rec.itemName, rec.description))
      EquipItem(equipment[at(k)], k);
  }
  gui.label({20, 355, 150, 50}, "$ " + std::to_string(cash));
  gui.box({20, 30, 240, 60}, gui.tooltip());
}

}  // namespace rpg
