#pragma once
// Shows and hides the power indicator (buttons and animation events).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class ShowPower : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShowPower";
  static void Describe(engine::TypeBuilder<ShowPower>& t);
  void Fields(engine::FieldVisitor& v) override;

  void EnablePower();
  void DisablePower();

  engine::Ref<engine::GameObject> showPower;
};

}  // namespace story
