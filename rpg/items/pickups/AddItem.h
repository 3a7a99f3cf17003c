#pragma once
// An item lying on the ground: the player walks into it (trigger or collision contact) and
// it goes into the player's bag, with a floating text, and the pickup's whole object goes.
// A full bag leaves it where it is, to be taken later. It gives once: a trigger and a
// collision contact in the same step do not give twice. A "Player" without a role-playing
// bag is ignored. Unless `duration` is 0 or less, the pickup goes by itself after that many
// seconds.
#include <string>

#include "common/items/ItemRecords.h"
#include "platform/core/Component.h"

namespace rpg {

class AddItem : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AddItem";
  static void Describe(engine::TypeBuilder<AddItem>& t) { t.op("AddItemToPlayer", &AddItem::AddItemToPlayer); }
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void AddItemToPlayer(engine::Ref<engine::GameObject> other);

  int itemID = 0;
  int itemQuantity = 1;
  std::string textPopup;                  // empty: no popup
  engine::Ref<engine::GameObject> master;  // the root of the pickup's hierarchy
  engine::Ref<engine::GameObject> popup;   // floating text template (DamagePopup)
  common::ItType itemType = common::ItType::Usable;  // any other kind goes to the equipment bag
  float duration = 30;
  bool taken = false;
};

}  // namespace rpg
