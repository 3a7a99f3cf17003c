#pragma once
// A fly-in camera: started for a quest, it jumps to that quest's start point, then each
// frame looks at the quest's actor and moves along its own forward at `speed`, for the
// shot's time less half a second; it holds still one more second and hides itself.
// With a time of 0.5 s or less it flies a single frame. A second start while a shot runs
// jumps back to the new start point and runs beside the first shot, whose steps still
// stop the flight and hide the camera at their own times.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CutsceneManager : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CutsceneManager";
  // The flight ends this long before the shot's time; the camera is hidden this long after.
  static constexpr float kFlightCut = 0.5f;
  static constexpr float kHold = 1;

  struct Scenes {
    engine::Ref<engine::GameObject> actor;         // looked at
    engine::Ref<engine::GameObject> initialPoint;  // the camera's start
    void Fields(engine::FieldVisitor& v);
  };

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // A quest without a shot is skipped with a console line.
  void StartCutscene(int quest, float time);

  bool started = false;
  int questNo = 0;
  float speed = 0;             // units per second
  std::vector<Scenes> scene;   // by quest

 private:
  engine::Routine startScene(float time);
};

}  // namespace story
