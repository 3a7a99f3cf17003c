#pragma once
// The item and recipe records of both games, filled in the scene editor: usable items and
// equipment (index = id, record 0 the neutral "none"), and the recipes with their
// ingredients. Plain data; the databases that hold them look ids up with a range check.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace common {

// The kind of an item id where it stands without its list (pickups, ingredients, checks).
// Any other value is ignored by every user.
enum class ItType { Usable, Equipment };
inline constexpr int kItTypeCount = 2;

struct Usable {
  std::string itemName;
  engine::Texture icon;
  engine::Ref<engine::GameObject> model;  // for the scene editor only
  std::string description;
  int price = 10;  // sold for half, the fraction dropped
  int hpRecover = 0;
  int mpRecover = 0;
  int atkPlus = 0;  // permanent additions to the base stats on use
  int defPlus = 0;
  int matkPlus = 0;
  int mdefPlus = 0;
  bool unusable = false;  // only held (an ingredient): the bag does not use it

  void Fields(engine::FieldVisitor& v);
};

struct Equip {
  enum class EqType { Weapon, Armor };
  static constexpr int kEqTypeCount = 2;
  // The wearer's movement during an attack; the same numbers as the attack controller's.
  enum class whileAtk { MeleeFwd, Immobile, WalkFree };
  static constexpr int kWhileAtkCount = 3;

  std::string itemName;
  engine::Texture icon;
  engine::Ref<engine::GameObject> model;  // the weapon's mesh, put into the weapon holders
  bool assignAllWeapon = true;            // every holder (true) or only the first
  std::string description;
  int price = 10;
  int weaponType = 0;  // weapon kind of the state-machine animation
  int attack = 5;
  int defense = 0;
  int magicAttack = 0;
  int magicDefense = 0;
  EqType EquipmentType = EqType::Weapon;
  engine::Ref<engine::GameObject> attackPrefab;  // the carrier the wearer's attacks spawn
  std::vector<std::string> attackCombo = std::vector<std::string>(3);  // clip names
  std::string idleAnimation, runAnimation, rightAnimation, leftAnimation, backAnimation, jumpAnimation;
  whileAtk whileAttack = whileAtk::MeleeFwd;
  float attackSpeed = 0.18f;  // seconds
  float attackDelay = 0.12f;  // seconds

  bool isWeapon() const { return EquipmentType == EqType::Weapon; }
  void Fields(engine::FieldVisitor& v);
};

struct Ingredients {
  int itemId = 1;
  ItType itemType = ItType::Usable;
  int quantity = 1;

  void Fields(engine::FieldVisitor& v);
};

struct CraftData {
  std::string itemName;  // the recipe's name
  std::vector<Ingredients> ingredient = std::vector<Ingredients>(2);  // used up, in order
  Ingredients gotItem;                                                 // the result

  void Fields(engine::FieldVisitor& v);
};

}  // namespace common
