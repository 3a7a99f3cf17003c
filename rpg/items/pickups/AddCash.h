#pragma once
// A money pickup: the player walks into it and gets a random amount from `cashMin` up to,
// not including, `cashMax` (bounds that meet or cross give `cashMin`), with the floating
// text "Money " and the amount. Money is never refused; it gives once. Like an item pickup
// it goes after `duration` seconds unless that is 0 or less.
#include "platform/core/Component.h"

namespace rpg {

class AddCash : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AddCash";
  static void Describe(engine::TypeBuilder<AddCash>& t) { t.op("AddCashToPlayer", &AddCash::AddCashToPlayer); }
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void AddCashToPlayer(engine::Ref<engine::GameObject> other);
  // The amount of one take.
  int Roll();

  int cashMin = 10;
  int cashMax = 50;
  float duration = 30;
  engine::Ref<engine::GameObject> master;
  engine::Ref<engine::GameObject> popup;
  bool taken = false;
};

}  // namespace rpg
