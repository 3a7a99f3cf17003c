#pragma once
// A top-down camera kept above the player (its own height stays) and zoomed with keypad
// plus and minus in steps of 10 of the orthographic size. The limits are tested before the
// step, so the size can go one step past them (10 and 80 with the defaults).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class MinimapCamera : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapCamera";
  static void Describe(engine::TypeBuilder<MinimapCamera>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Takes the player when there is no target yet.
  void FindTarget();

  engine::Ref<engine::GameObject> target;  // the player, looked up once 0.1 s after the start
  float zoomMin = 20;
  float zoomMax = 70;

 private:
  engine::Routine LookUpPlayer();
};

}  // namespace rpg
