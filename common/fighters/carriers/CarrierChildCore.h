#pragma once
// A part of a multi-part attack, in both games: when it starts it takes its damage and side
// from the main carrier; its own carrier keeps its other settings.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class CarrierChildCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CarrierChildCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> master;  // the main carrier

 protected:
  CarrierChildCore() = default;
  // The carrier type of this game, for the console.
  virtual const char* carrierName() const = 0;
};

}  // namespace common
