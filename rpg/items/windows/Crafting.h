#pragma once
// A crafting station: a trigger zone whose prompt shows while the player stands in it; "e"
// opens a list of up to nine of its recipes, and a recipe's page shows the ingredients with
// the required and held counts and a "Craft" button. Crafting checks every ingredient in the
// bag, adds the result first (a bag full before the ingredients go reports "Inventory
// Full"), then takes the ingredients as listed (an equipment ingredient is one piece
// whatever its quantity; an id listed twice is taken twice). It follows the role-playing
// window rule. Recipe ids outside the recipe database are left out of the list with a
// console line.
#include <array>
#include <string>
#include <vector>

#include "common/items/ItemRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"

namespace rpg {

class CraftingData;
class Inventory;
class ItemData;

class Crafting : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Crafting";
  static constexpr const char* kNotEnough = "Not enought items";
  static constexpr const char* kFull = "Inventory Full";
  static constexpr const char* kGot = "You Got ";
  static constexpr int kListed = 9;
  static constexpr int kRowsShown = 5;
  static void Describe(engine::TypeBuilder<Crafting>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void GetCraftingData();
  void OnOffMenu();
  void ShowItemQuantity();
  bool CheckIngredients();
  void AddandRemoveItem();

  std::vector<int> craftingListId = std::vector<int>(3, 0);
  std::vector<common::CraftData> craftingData;  // this station's recipes, looked up at start
  engine::Ref<engine::GameObject> itemDatabase;
  engine::Ref<engine::GameObject> craftingDatabase;
  engine::Ref<engine::GameObject> player;  // found by the tag "Player" when not set
  engine::GuiSkin uiSkin;
  engine::Texture button;  // the prompt
  engine::Ref<ItemData> itemdb;
  engine::Ref<CraftingData> craftdb;
  int uiPage = 0;  // 0 closed, 1 recipe list, 2 recipe page
  int page = 0;    // the first listed recipe
  int selection = 0;
  std::string showError;
  bool enter = false;
  std::array<int, kRowsShown> itemQty{};  // held counts of the first five ingredients

 private:
  Inventory* bag() const;
  const common::CraftData* selected() const;
  std::string IngredientName(const common::Ingredients& ingredient) const;
  void RecipeList();
  void RecipePage(const common::CraftData& recipe);
};

}  // namespace rpg
