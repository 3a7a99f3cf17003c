#include "rpg/items/windows/Shop.h"

#include <cctype>
#include <charconv>

#include "common/Tags.h"
#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;

namespace rpg {

namespace {

constexpr int kBagButtons = 16;
constexpr int kEquipmentButtons = 8;
constexpr int kWares = 8;
constexpr int kQuantityDigits = 2;
float px(int v) { return static_cast<float>(v); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }
int shownOf(std::size_t size, int most) { return static_cast<int>(size) < most ? static_cast<int>(size) : most; }
bool inRange(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

// A whole number with an optional sign and blanks around it.
bool parseWhole(const std::string& s, int& out) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  if (b < e && s[b] == '+') ++b;
  if (b == e) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, v);
  if (ec != std::errc{} || end != s.data() + e) return false;
  out = v;
  return true;
}

}  // namespace

void Shop::Describe(TypeBuilder<Shop>& t) { t.op("OpenShop", &Shop::OpenShop).op("OnOffMenu", &Shop::OnOffMenu); }

void Shop::Fields(FieldVisitor& v) {
  v.field("itemShopSlot", itemShopSlot);
  v.field("equipmentShopSlot", equipmentShopSlot);
  v.field("button", button);
  v.field("database", database);
  v.field("player", player);
  v.field("menu", menu);
  v.field("shopMain", shopMain);
  v.field("shopItem", shopItem);
  v.field("shopEquip", shopEquip);
  v.field("itemInven", itemInven);
  v.field("equipInven", equipInven);
  v.field("sellwindow", sellwindow);
  v.field("buywindow", buywindow);
  v.field("buyerror", buyerror);
  v.field("buyErrorLog", buyErrorLog);
  v.field("enter", enter);
  v.field("select", select);
  v.field("num", num);
  v.field("text", text);
  v.field("skin1", skin1);
}

void Shop::Update() {
  if (enter && world().input().getKeyDown("e")) OpenShop();
}

void Shop::OpenShop() {
  shopMain = true;
  OnOffMenu();
}

void Shop::OnOffMenu() {
  if (menu) {
    menu = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    buyerror = sellwindow = buywindow = shopItem = shopEquip = itemInven = equipInven = false;
    menu = true;
  }
}

void Shop::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag(common::tags::kPlayer) || !o.getComponent<Inventory>()) return;
  player = o;
  enter = true;
}

void Shop::OnTriggerExit(Collider& other) {
  if (player == &other.gameObject()) enter = false;
}

Inventory* Shop::bag() const {
  GameObject* p = player.get();
  return p ? p->getComponent<Inventory>() : nullptr;
}

const ItemData* Shop::itemDatabase() const {
  GameObject* d = database.get();
  return d ? d->getComponent<ItemData>() : nullptr;
}

void Shop::ShopBuy(int id, int /*slot*/, std::int64_t price, int quan) {
  Inventory* inv = bag();
  if (!inv) return;
  if (inv->cash < price) {
    world().console().log(std::to_string(price));
    buyErrorLog = kNotEnoughCash;
    buyerror = true;
    return;
  }
  const bool full = shopItem ? inv->AddItem(id, quan) : inv->AddEquipment(id);
  if (full) {
    buyErrorLog = kFull;
    buyerror = true;
    return;
  }
  inv->cash = common::clampInt(inv->cash - price);
}

void Shop::ShopSell(int /*id*/, int slot, int price, int quan) {
  Inventory* inv = bag();
  if (!inv) return;
  if (itemInven) {
    if (!inRange(slot, at(inv->bagLength()))) return;
    int& held = inv->itemQuantity[at(slot)];
    if (quan >= held) quan = held;
    held -= quan;
    if (held < 1) {
      inv->itemSlot[at(slot)] = 0;
      held = 0;
      inv->AutoSortItem();
    }
  } else {
    if (!inRange(slot, inv->equipment.size())) return;
    inv->equipment[at(slot)] = 0;
    inv->AutoSortEquipment();
  }
  inv->cash = common::clampInt(inv->cash + std::int64_t{price} * quan);
}

bool Shop::SlotButton(Rect rect, const Texture& icon, const std::string& name, const std::string& description) {
  return world().system<Gui>().button(rect, GuiContent{"", icon, name + "\n\n" + description});
}

void Shop::OnGUI() {
  Gui& gui = world().system<Gui>();
  Inventory* inv = bag();
  const ItemData* db = itemDatabase();
  if (!inv || !db) return;
  gui.setSkin(&skin1);
  const Screen& screen = world().system<Screen>();
  const int half = screen.width() / 2;
  if (enter && !menu) gui.box({px(half - 130), px(screen.height() - 120), 260, 80}, button);
  if (menu && shopMain) MainBox(half);
  if (menu && itemInven && !sellwindow) SellBagPage(*inv, *db);
  if (menu && equipInven && !sellwindow) SellEquipmentPage(*inv, *db);
  if (sellwindow) SellWindow(*inv, *db, half);
  if (menu && shopItem && !buywindow && !buyerror) BuyPage(*db, true, inv->cash);
  if (menu && shopEquip && !buywindow && !buyerror) BuyPage(*db, false, inv->cash);
  if (buywindow) BuyWindow(*db, half);
  if (buyerror) ErrorBox(half);
}

void Shop::MainBox(int half) {
  Gui& gui = world().system<Gui>();
  gui.box({px(half - 140), 180, 280, 120}, "");
  if (gui.button({px(half - 100), 245, 80, 30}, "Buy")) {
    shopMain = false;
    shopItem = true;
  }
  if (gui.button({px(half + 35), 245, 80, 30}, "Sell")) {
    itemInven = true;
    shopMain = false;
  }
  if (gui.button({px(half + 90), 200, 30, 30}, "X")) OnOffMenu();
}

void Shop::SellBagPage(Inventory& inv, const ItemData& db) {
  Gui& gui = world().system<Gui>();
  gui.box({260, 140, 280, 385}, "Items");
  if (gui.button({490, 142, 30, 30}, "X")) OnOffMenu();
  const int shown = shownOf(at(inv.bagLength()), kBagButtons);
  for (int k = 0; k < shown; ++k) {
    const int c = k % 4, r = k / 4;
    const common::Usable& rec = db.usable(inv.itemSlot[at(k)]);
    if (SlotButton({px(290 + 60 * c), px(255 + 60 * r), 50, 50}, rec.icon, rec.itemName, rec.description)) {
      select = k;
      sellwindow = true;
    }
    if (inv.itemQuantity[at(k)] > 0)
      gui.label({px(330 + 60 * c), px(290 + 60 * r), 20, 20}, std::to_string(inv.itemQuantity[at(k)]));
  }
  gui.box({280, 170, 240, 60}, gui.tooltip());
  gui.label({280, 495, 150, 50}, "$ " + std::to_string(inv.cash));
  gui.button({210, 245, 50, 100}, "Item");
  if (gui.button({210, 365, 50, 100}, "Equip")) {
    itemInven = false;
    equipInven = true;
  }
}

void Shop::SellEquipmentPage(Inventory& inv, const ItemData& db) {
  Gui& gui = world().system<Gui>();
  gui.box({260, 140, 280, 385}, "Equipment");
  if (gui.button({490, 142, 30, 30}, "X")) OnOffMenu();
  if (gui.button({210, 245, 50, 100}, "Item")) {
    itemInven = true;
    equipInven = false;
  }
  gui.button({210, 365, 50, 100}, "Equip");
  gui.label({280, 495, 150, 50}, "$ " + std::to_string(inv.cash));
  const int shown = shownOf(inv.equipment.size(), kEquipmentButtons);
  for (int k = 0; k < shown; ++k) {
    const int c = k % 4, r = k / 4;
    const common::Equip& rec = db.equip(inv.equipment[at(k)]);
    if (SlotButton({px(290 + 60 * c), px(375 + 60 * r), 50, 50}, rec.icon, rec.itemName, rec.description)) {
      select = k;
      sellwindow = true;
    }
  }
  gui.box({280, 170, 240, 60}, gui.tooltip());
}

void Shop::SellWindow(Inventory& inv, const ItemData& db, int half) {
  Gui& gui = world().system<Gui>();
  const bool fromBag = itemInven;
  int id = 0;
  if (fromBag && inRange(select, at(inv.bagLength()))) id = db.checkedUsable(inv.itemSlot[at(select)]);
  if (!fromBag && inRange(select, inv.equipment.size())) id = db.checkedEquip(inv.equipment[at(select)]);
  // An empty slot closes the window from the next frame.
  if (id == 0) sellwindow = false;
  const int unit = (fromBag ? db.usable(id).price : db.equip(id).price) / 2;
  gui.box({px(half - 140), 230, 280, 120}, "Price " + std::to_string(unit));
  if (fromBag) QuantityField(half);
  if (gui.button({px(half - 100), 285, 80, 30}, "Sell")) {
    if (!fromBag) {
      ShopSell(id, select, unit, 1);
      sellwindow = false;
    } else if (num > 0) {
      ShopSell(id, select, unit, num);
      sellwindow = false;
    }
  }
  if (gui.button({px(half + 35), 285, 80, 30}, "Cancel")) sellwindow = false;
}

void Shop::BuyPage(const ItemData& db, bool usable, int cash) {
  Gui& gui = world().system<Gui>();
  const std::vector<int>& wares = usable ? itemShopSlot : equipmentShopSlot;
  gui.box({260, 140, 280, 285}, "Shop");
  gui.label({280, 395, 150, 50}, "$ " + std::to_string(cash));
  if (gui.button({490, 142, 30, 30}, "X")) OnOffMenu();
  const int shown = shownOf(wares.size(), kWares);
  for (int k = 0; k < shown; ++k) {
    const int c = k % 4, r = k / 4;
    const Rect rect{px(290 + 60 * c), px(255 + 60 * r), 50, 50};
    bool pressed = false;
    if (usable) {
      const common::Usable& rec = db.usable(wares[at(k)]);
      pressed = SlotButton(rect, rec.icon, rec.itemName, rec.description);
    } else {
      const common::Equip& rec = db.equip(wares[at(k)]);
      pressed = SlotButton(rect, rec.icon, rec.itemName, rec.description);
    }
    if (pressed) {
      select = k;
      buywindow = true;
    }
  }
  gui.box({280, 170, 240, 60}, gui.tooltip());
  if (gui.button({210, 245, 50, 75}, "Item") && !usable) {
    shopItem = true;
    shopEquip = false;
  }
  if (gui.button({210, 320, 50, 75}, "Equip") && usable) {
    shopItem = false;
    shopEquip = true;
  }
}

void Shop::BuyWindow(const ItemData& db, int half) {
  Gui& gui = world().system<Gui>();
  const bool usable = shopItem;
  const std::vector<int>& wares = usable ? itemShopSlot : equipmentShopSlot;
  int id = 0;
  if (inRange(select, wares.size())) id = usable ? db.checkedUsable(wares[at(select)]) : db.checkedEquip(wares[at(select)]);
  if (id == 0) buywindow = false;
  const int unit = usable ? db.usable(id).price : db.equip(id).price;
  gui.box({px(half - 140), 230, 280, 120}, "Price " + std::to_string(unit));
  if (usable) QuantityField(half);
  if (gui.button({px(half - 100), 285, 80, 30}, "Buy")) {
    if (!usable) {
      ShopBuy(id, select, unit, 1);
      buywindow = false;
    } else if (num > 0) {
      ShopBuy(id, select, std::int64_t{unit} * num, num);
      buywindow = false;
    }
  }
  if (gui.button({px(half + 35), 285, 80, 30}, "Cancel")) buywindow = false;
}

void Shop::ErrorBox(int half) {
  Gui& gui = world().system<Gui>();
  gui.box({px(half - 140), 230, 280, 120}, buyErrorLog);
  if (gui.button({px(half - 40), 285, 80, 30}, "OK")) buyerror = false;
}

void Shop::QuantityField(int half) {
  Gui& gui = world().system<Gui>();
  text = gui.textField({px(half + 5), 250, 50, 20}, std::to_string(num), kQuantityDigits);
  gui.label({px(half - 65), 250, 60, 20}, "Quantity");
  int parsed = 0;
  if (parseWhole(text, parsed)) num = parsed;
  else if (text.empty()) num = 0;
}

}  // namespace rpg
