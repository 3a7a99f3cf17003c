#pragma once
// An orbit camera around one of two players, for the celebration after a quest. While
// `isCelebrate` holds, the game camera is off and the pair's camera looks at its player
// and circles it at 50 degrees a second: the second pair for levels 2 to 10, the first for
// the others. The level is read once, when it starts.
// Nothing in the game sets `isCelebrate` (only a scene can), so in play it stays idle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CelebrationScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CelebrationScript";
  static constexpr float kDegreesPerSecond = 50;
  // Levels that the second pair celebrates.
  static constexpr int kSecondPairFrom = 2, kSecondPairTo = 10;

  CelebrationScript();
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  bool isCelebrate = false;
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::GameObject> rotatePlayer1Camera, rotatePlayer2Camera;
  engine::Ref<engine::GameObject> player1, player2;
  std::string levelKey;
  int level = 0;

};

}  // namespace story
