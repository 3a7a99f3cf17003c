#pragma once
// The bike intro: once, from the first frame its level part is active, the bike is shown
// with its own sound for 4 s while the game manager's, the player's and the camera's
// sounds are off; then the bike goes and their sounds come back. A missing object or sound
// skips only its own step.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class startBike : public engine::Component {
 public:
  static constexpr const char* kTypeName = "startBike";
  static constexpr float kIntroSeconds = 4;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Ref<engine::GameObject> level;  // the level part whose activation starts the intro
  engine::Ref<engine::GameObject> bikePlayer;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> gameManager;
  engine::Ref<engine::GameObject> mainCamera;
  bool start = true;  // the intro has not run yet

 private:
  engine::Routine Intro();
  void setOthersHeard(bool heard);
};

}  // namespace story
