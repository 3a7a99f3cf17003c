#include "rpg/items/windows/Crafting.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/items/database/CraftingData.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;
using common::ItType;

namespace rpg {

namespace {
float px(int v) { return static_cast<float>(v); }
}  // namespace

void Crafting::Describe(TypeBuilder<Crafting>& t) {
  t.op("GetCraftingData", &Crafting::GetCraftingData)
      .op("OnOffMenu", &Crafting::OnOffMenu)
      .op("ShowItemQuantity", &Crafting::ShowItemQuantity)
      .op("AddandRemoveItem", &Crafting::AddandRemoveItem);
}

void Crafting::Fields(FieldVisitor& v) {
  v.field("craftingListId", craftingListId);
  v.field("itemDatabase", itemDatabase);
  v.field("craftingDatabase", craftingDatabase);
  v.field("player", player);
  v.field("uiSkin", uiSkin);
  v.field("button", button);
  v.field("uiPage", uiPage);
  v.field("page", page);
  v.field("selection", selection);
  v.field("showError", showError);
  v.field("enter", enter);
  v.field("itemQty1", itemQty[0]);
  v.field("itemQty2", itemQty[1]);
  v.field("itemQty3", itemQty[2]);
  v.field("itemQty4", itemQty[3]);
  v.field("itemQty5", itemQty[4]);
}

void Crafting::Start() {
  if (!player) player = world().findWithTag(common::tags::kPlayer);
  if (GameObject* o = itemDatabase.get()) itemdb = o->getComponent<ItemData>();
  if (GameObject* o = craftingDatabase.get()) craftdb = o->getComponent<CraftingData>();
  GetCraftingData();
}

void Crafting::GetCraftingData() {
  craftingData.clear();
  if (!craftdb) {
    world().console().log("Crafting: no recipe database; the station offers nothing");
    return;
  }
  const auto& all = craftdb->craftingData;
  for (int id : craftingListId) {
    if (id < 0 || static_cast<std::size_t>(id) >= all.size()) {
      world().console().log("Crafting: recipe " + std::to_string(id) + " is not in the recipe database; left out");
      continue;
    }
    craftingData.push_back(all[static_cast<std::size_t>(id)]);
  }
}

void Crafting::Update() {
  if (enter && world().input().getKeyDown("e")) OnOffMenu();
}

void Crafting::OnOffMenu() {
  if (uiPage > 0) {
    uiPage = 0;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    if (!player) player = world().findWithTag(common::tags::kPlayer);
    uiPage = 1;
    showError.clear();
  }
}

void Crafting::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag(common::tags::kPlayer) || !o.getComponent<Inventory>()) return;
  player = o;
  enter = true;
}

void Crafting::OnTriggerExit(Collider& other) {
  if (player == &other.gameObject()) enter = false;
}

Inventory* Crafting::bag() const {
  GameObject* p = player.get();
  return p ? p->getComponent<Inventory>() : nullptr;
}

const common::CraftData* Crafting::selected() const {
  if (selection < 0 || static_cast<std::size_t>(selection) >= craftingData.size()) return nullptr;
  return &craftingData[static_cast<std::size_t>(selection)];
}

std::string Crafting::IngredientName(const common::Ingredients& ingredient) const {
  if (!itemdb) return {};
  if (ingredient.itemType == ItType::Usable) return itemdb->usable(ingredient.itemId).itemName;
  if (ingredient.itemType == ItType::Equipment) return itemdb->equip(ingredient.itemId).itemName;
  return {};
}

void Crafting::ShowItemQuantity() {
  const common::CraftData* recipe = selected();
  Inventory* inv = bag();
  if (!recipe || !inv) return;
  for (std::size_t k = 0; k < itemQty.size() && k < recipe->ingredient.size(); ++k) {
    const common::Ingredients& in = recipe->ingredient[k];
    if (in.itemType == ItType::Usable) {
      const int s = inv->FindItemSlot(in.itemId);
      itemQty[k] = s >= 0 && s < inv->bagLength() ? inv->itemQuantity[static_cast<std::size_t>(s)] : 0;
    } else if (in.itemType == ItType::Equipment) {
      const int s = inv->FindEquipmentSlot(in.itemId);
      itemQty[k] = s >= 0 && s < inv->equipmentLength() ? 1 : 0;
    }
  }
}

bool Crafting::CheckIngredients() {
  const common::CraftData* recipe = selected();
  Inventory* inv = bag();
  if (!recipe || !inv) return false;
  for (const common::Ingredients& in : recipe->ingredient)
    if (!inv->CheckItem(in.itemId, static_cast<int>(in.itemType), in.quantity)) {
      showError = kNotEnough;
      return false;
    }
  return true;
}

void Crafting::AddandRemoveItem() {
  const common::CraftData* recipe = selected();
  Inventory* inv = bag();
  if (!recipe || !inv) return;
  const common::Ingredients& got = recipe->gotItem;
  bool full = false;
  if (got.itemType == ItType::Usable) full = inv->AddItem(got.itemId, got.quantity);
  else if (got.itemType == ItType::Equipment) full = inv->AddEquipment(got.itemId);
  if (full) {
    showError = kFull;
    return;
  }
  for (const common::Ingredients& in : recipe->ingredient) {
    if (in.itemType == ItType::Usable) inv->RemoveItem(in.itemId, in.quantity);
    else if (in.itemType == ItType::Equipment) inv->RemoveEquipment(in.itemId);
  }
  showError = kGot + recipe->itemName;
}

void Crafting::OnGUI() {
  Gui& gui = world().system<Gui>();
  gui.setSkin(&uiSkin);
  const Screen& screen = world().system<Screen>();
  const int w = screen.width(), h = screen.height();
  if (enter && uiPage == 0) gui.box({px(w / 2 - 130), px(h - 120), 260, 80}, button);
  if (uiPage == 1) RecipeList();
  if (uiPage == 2) {
    if (const common::CraftData* recipe = selected()) RecipePage(*recipe);
  }
}

void Crafting::RecipeList() {
  Gui& gui = world().system<Gui>();
  const int half = world().system<Screen>().width() / 2;
  gui.box({px(half - 215), 70, 430, 500}, "Crafting Menu");
  if (gui.button({px(half + 175), 75, 33, 33}, "X")) {
    OnOffMenu();
    return;
  }
  for (int k = 0; k < kListed; ++k) {
    const int index = page + k;
    if (index < 0 || static_cast<std::size_t>(index) >= craftingData.size()) break;
    if (gui.button({px(half - 175), px(95 + 50 * k), 350, 40}, craftingData[static_cast<std::size_t>(index)].itemName)) {
      selection = index;
      ShowItemQuantity();
      uiPage = 2;
    }
  }
}

void Crafting::RecipePage(const common::CraftData& recipe) {
  Gui& gui = world().system<Gui>();
  const int half = world().system<Screen>().width() / 2;
  gui.box({px(half - 200), 70, 400, 300}, recipe.itemName);
  if (gui.button({px(half + 155), 75, 40, 40}, "X")) {
    showError.clear();
    uiPage = 1;
  }
  gui.label({px(half - 50), 330, 200, 100}, showError);
  for (std::size_t k = 0; k < itemQty.size() && k < recipe.ingredient.size(); ++k) {
    const float y = px(150 + 20 * static_cast<int>(k));
    const common::Ingredients& in = recipe.ingredient[k];
    gui.label({px(half - 180), y, 500, 100}, IngredientName(in));
    gui.label({px(half + 10), y, 500, 100}, std::to_string(in.quantity));
    gui.label({px(half + 40), y, 500, 100}, "(" + std::to_string(itemQty[k]) + ")");
  }
  if (gui.button({px(half - 60), 270, 120, 50}, "Craft")) {
    if (CheckIngredients()) AddandRemoveItem();
    ShowItemQuantity();
  }
}

}  // namespace rpg
