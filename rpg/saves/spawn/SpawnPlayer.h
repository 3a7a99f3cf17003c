#pragma once
// The role-playing player spawner: the shared rules (common/world), one per field scene,
// starting before the save menu and the stage start. A player that arrives without a camera
// of its own gets the scene's orbit camera pointed at it.
#include "common/world/SpawnPlayerCore.h"

namespace rpg {

class SpawnPlayer : public common::SpawnPlayerCore {
 public:
  static constexpr const char* kTypeName = "SpawnPlayer";
  static constexpr int kStartOrder = -20;
  static void Describe(engine::TypeBuilder<SpawnPlayer>& t) { t.order(kStartOrder); }

 protected:
  void arrivedWithoutCamera(engine::GameObject& p) override;
};

}  // namespace rpg
