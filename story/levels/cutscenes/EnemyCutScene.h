#pragma once
// A still shot of an enemy while the game camera is off: started for a shot number, it
// jumps to that shot's start point and each frame keeps the game camera hidden and looks at
// the enemy, for the shot's time less half a second; one second later it hides itself and
// shows the game camera again. Nothing in the game starts it; it is there for scenes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class EnemyCutScene : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnemyCutScene";
  static constexpr float kShotCut = 0.5f;
  static constexpr float kHold = 1;

  struct Enemies {
    engine::Ref<engine::GameObject> actor;
    engine::Ref<engine::GameObject> initialPoint;
    void Fields(engine::FieldVisitor& v);
  };

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // A shot number without an entry is skipped with a console line.
  void StartCutscene(int quest, float time);

  bool started = false;
  int EnemyNo = 0;
  float speed = 0;  // scene value; the shot does not move
  engine::Ref<engine::GameObject> mainCam;
  std::vector<Enemies> enemy;

 private:
  engine::Routine startScene(float time);
};

}  // namespace story
