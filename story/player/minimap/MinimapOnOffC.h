#pragma once
// Switches the minimap camera's object on and off with the key "m". Its object carries the
// tag "Minimap": the player's attack controller finds the minimap camera through it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class MinimapOnOffC : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapOnOffC";
  static constexpr std::string_view kTag = "Minimap";
  static void Describe(engine::TypeBuilder<MinimapOnOffC>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void OnOffCamera();

  engine::Ref<engine::GameObject> minimapCam;
};

}  // namespace story
