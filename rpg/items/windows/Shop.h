#pragma once
// A shop: a trigger zone whose prompt shows while the player stands in it; "e" opens a box
// with "Buy" and "Sell". Buying shows the shop's 8 usable wares or its 8 pieces of equipment,
// selling the player's bag or equipment bag; a slot opens a price window (with a quantity
// field for usable items, at most two digits) and its confirm button. Wares cost the
// record's price, and sell for half of it. Totals are worked out in 64 bits: a purchase
// above what any purse holds is simply not affordable. It follows the role-playing window
// rule; the price and error windows stay on the screen, and work, while the shop is closed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"

namespace rpg {

class Inventory;
class ItemData;

class Shop : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Shop";
  static constexpr const char* kNotEnoughCash = "Not Enough Cash";
  static constexpr const char* kFull = "Inventory Full";
  static void Describe(engine::TypeBuilder<Shop>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void OpenShop();
  void OnOffMenu();
  // `price` is the total to pay; `slot` is not used.
  void ShopBuy(int id, int slot, std::int64_t price, int quan);
  // `price` is the unit price; `slot` the bag slot; `id` is not used.
  void ShopSell(int id, int slot, int price, int quan);

  std::vector<int> itemShopSlot = std::vector<int>(8, 0);
  std::vector<int> equipmentShopSlot = std::vector<int>(8, 0);
  engine::Texture button;  // the prompt
  engine::Ref<engine::GameObject> database;
  engine::Ref<engine::GameObject> player;  // the last one to enter; nothing is drawn before
  bool menu = false;
  bool shopMain = false;
  bool shopItem = false;
  bool shopEquip = false;
  bool itemInven = false;
  bool equipInven = false;
  bool sellwindow = false;
  bool buywindow = false;
  bool buyerror = false;
  std::string buyErrorLog = kNotEnoughCash;
  bool enter = false;
  int select = 0;
  int num = 1;  // quantity of usable items, shared by buying and selling
  std::string text = "1";
  engine::GuiSkin skin1;

 private:
  Inventory* bag() const;
  const ItemData* itemDatabase() const;
  bool SlotButton(engine::Rect rect, const engine::Texture& icon, const std::string& name, const std::string& description);
  void MainBox(int half);
  void SellBagPage(Inventory& inv, const ItemData& db);
  void SellEquipmentPage(Inventory& inv, const ItemData& db);
  void SellWindow(Inventory& inv, const ItemData& db, int half);
  void BuyPage(const ItemData& db, bool usable, int cash);
  void BuyWindow(const ItemData& db, int half);
  void ErrorBox(int half);
  void QuantityField(int half);
};

}  // namespace rpg
