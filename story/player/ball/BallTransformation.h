#pragma once
// The robot's two transformations, from two canvas buttons. To the ball: the robot plays its
// transformation state, the effect shows at 0.7 s, and at 0.9 s the robot, its buttons, HUD
// group and joystick make way for the ball (put where the robot stands, at rest), its
// camera and its buttons; each conversion also starts the area blast's two clean-ups, which
// clear what earlier blasts left 8.4 and 8.5 s later. Back to the robot: the robot goes to
// the ball, the return effect shows, and 0.5 s later the robot and its controls come back
// at the return point (`MainCamera`) while the ball, its camera and buttons go. Once a
// transformation has finished the robot and the ball are never shown together.
#include <initializer_list>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class BallTransformation : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BallTransformation";
  static constexpr float kEffectAfterSeconds = 0.7f;
  static constexpr float kBallAfterEffectSeconds = 0.2f;
  static constexpr float kRobotBackSeconds = 0.5f;
  static void Describe(engine::TypeBuilder<BallTransformation>& t);
  void Fields(engine::FieldVisitor& v) override;

  void ConvetToBall();
  void ConvetToRobot();

  engine::Ref<engine::GameObject> Ball_canva;  // the ball's buttons
  engine::Ref<engine::GameObject> Fly_canva;   // the flight buttons
  engine::Ref<engine::GameObject> flybtn, ballBtn;
  engine::Ref<engine::GameObject> cfpp;  // the robot's HUD group
  engine::Ref<engine::GameObject> RobotPlayer;
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> MainCamera;  // where the robot comes back
  engine::Ref<engine::GameObject> BallCamera;
  engine::Ref<engine::GameObject> BallCameraPoition;
  std::string RobotToBallAnim;  // the robot's transformation state
  engine::Ref<engine::GameObject> convertParticle;
  engine::Ref<engine::GameObject> ballConvertParticle;

 private:
  engine::Routine PlayerBallConvertAnim();
  engine::Routine BallPlayerConvertAnim();
  struct Named {
    const engine::Ref<engine::GameObject>* part;
    const char* field;
  };
  void show(const engine::Ref<engine::GameObject>& part, const char* field, bool shown);
  void showAll(std::initializer_list<Named> parts, bool shown);
};

}  // namespace story
