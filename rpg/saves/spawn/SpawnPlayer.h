#pragma once
// One per field scene, starting before the save menu and the stage start: moves the player
// that arrived from the previous scene to the spawn point named in its stat block (an
// object found by name; a name that names nothing leaves the player where it is), keeps
// only the player's own camera when it brings one (else points the scene's camera at it),
// or, when the scene was started without a player, creates one from `player` here and
// points the main camera at it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class SpawnPlayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SpawnPlayer";
  static constexpr int kStartOrder = -20;
  static void Describe(engine::TypeBuilder<SpawnPlayer>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> player;  // the template
  engine::Ref<engine::GameObject> mainCam;

 private:
  void PlaceArrived(engine::GameObject& arrived);
};

}  // namespace rpg
