#pragma once
// A key for a gate: the player touching it adds one key to the gate of `mainGate` and the
// key goes. A second contact before it is gone counts nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class PickupKey : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PickupKey";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<engine::GameObject> mainGate;

 private:
  bool taken_ = false;  // counted; the key goes at the end of the frame
};

}  // namespace rpg
