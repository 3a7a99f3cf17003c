#pragma once
// Switches the minimap camera's object on and off with the key "m". Its object carries the
// tag "Minimap": the loaders find the minimap camera through it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class MinimapOnOff : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapOnOff";
  static void Describe(engine::TypeBuilder<MinimapOnOff>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void OnOffCamera();

  engine::Ref<engine::GameObject> minimapCam;
  bool state = true;  // kept for the scenes
};

}  // namespace rpg
