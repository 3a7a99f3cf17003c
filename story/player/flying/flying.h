#pragma once
// The robot quests' flight, on the player object and reached by its buttons. Take-off lifts
// the active player (the HUD holder's germanshepherds on the level-driver object, looked up
// at each use) by one unit at once, switches its motor off without gravity and weights the
// flight layer of its model's state machine in; the climb and descend hold buttons then
// move it at one unit per second, exclusively. Landing (the button, or the first grounded
// frame in flight, which says "grounded") undoes it with gravity 30.
//
// The model is the one the player's controller handed to its stat block (mainModel).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CharacterController;
class GameObject;
class Image;
}  // namespace engine

namespace story {

class flying : public engine::Component {
 public:
  static constexpr const char* kTypeName = "flying";
  static constexpr int kFlightLayer = 1;
  static constexpr float kTakeOffLift = 1;
  static constexpr float kClimbSpeed = 1;  // units per second, up or down
  static constexpr float kLandedGravity = 30;
  static void Describe(engine::TypeBuilder<flying>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void flyingin();
  void flyingout();
  void ups();
  void dows();
  void stop();

  engine::Ref<engine::Image> btn_flyin, btn_flyout;  // take-off and landing buttons
  engine::Ref<engine::GameObject> btn_up, btn_down;  // climb and descend hold buttons
  bool up = false;
  bool down = false;
  bool flying_status = false;  // in flight
  engine::Ref<engine::GameObject> Questmanager;  // the level-driver object with the HUD holder

 private:
  engine::GameObject* activePlayer() const;
  void showButtons(bool inFlight);
  void setFlightLayer(engine::GameObject& player, float weight);
  void setMotor(engine::GameObject& player, bool on, float gravity);
};

}  // namespace story
