#pragma once
// The player spawner of both games, one per field scene, acting when it starts. A player
// that arrived from another scene (the object tagged "Player") is put at the scene object
// named by its stat block's `spawnPointName`, and every "MainCamera" other than the
// player's own camera (its attack controller's `Maincam`) is removed. With no player, one is made from `player` at the
// spawner's place, the scene's "MainCamera" orbit camera is pointed at it and the cursor
// is locked; each game may then do more with the new player.
//
// A missing spawn point, stat block, camera or template skips only that step, with a
// console line.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class SpawnPlayerCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SpawnPlayerCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> player;   // template made when no player arrived
  engine::Ref<engine::GameObject> mainCam;  // the "MainCamera" found for a made player

 protected:
  SpawnPlayerCore() = default;
  // After a player was made and the camera and cursor set.
  virtual void playerMade(engine::GameObject& /*made*/) {}
  // An arrived player that brought no camera of its own: the scene's cameras stay.
  virtual void arrivedWithoutCamera(engine::GameObject& p);

 private:
  void PlaceArrivedPlayer(engine::GameObject& p);
  void MakePlayer();
};

}  // namespace common
