#pragma once
// The ally and pet controller. Today it holds the master a summoned pet follows; the
// following and fighting come with the allies' AI.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class AIfriend : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AIfriend";
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> master;  // the fighter it follows
};

}  // namespace rpg
