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
  struct Rules {
    const char* carrierName;  // the game's carrier type, for the console
  };
  explicit CarrierChildCore(Rules rules) : rules_(rules) {}

 private:
  Rules rules_;
};

}  // namespace common
