#pragma once
// The root of a piece of canvas UI (a screen, a HUD, a panel). While the component is
// disabled nothing below it is shown or can be clicked; its objects stay active.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";

  // Whether canvas UI on this object is shown: the object is active and no canvas on it or
  // above it is disabled.
  static bool shows(const GameObject& object);
};

}  // namespace engine
