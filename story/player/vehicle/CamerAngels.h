#pragma once
// A scene-side list of camera viewpoints, kept for the level designer; it does nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CamerAngels : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CamerAngels";
  void Fields(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<engine::GameObject>> cameraSwitchView;
};

}  // namespace story
