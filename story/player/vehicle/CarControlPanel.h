#pragma once
// The driving settings panel: how the car is steered on the phone (the vehicle package's
// control type, which outlives the panel) and whether the player shifts gears. At start it
// hides the control-type panel, applies `controlMode`, and with `SemiAuto` shows the gear
// control and 0.1 s later switches the player's car to semi-automatic gears (a frame for
// the car to be in play). Values outside the lists (scene data) get a console line and
// mean `Touch` and `Auto`.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CarControlPanel : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CarControlPanel";
  static constexpr float kGearDelay = 0.1f;
  enum class ControlMode { Touch, Tilt, Steering };
  enum class GearMode { Auto, SemiAuto };

  static void Describe(engine::TypeBuilder<CarControlPanel>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  void Settingbtn() { showPanel(); }
  void Select_ControlMode() { showPanel(); }
  void Select_GearMode() {}  // the gear choice has its own buttons
  void UseTouchMode();
  void UseTiltMode();
  void UseSteeringMode();
  void UseAutoGear();
  void UseSemiAutoGear();

  ControlMode controlMode = ControlMode::Touch;
  GearMode gearMode = GearMode::Auto;
  engine::Ref<engine::GameObject> controltypepanel;
  engine::Ref<engine::GameObject> Gear;

 private:
  void showPanel();
  void useMode(ControlMode mode);
  void showGear(bool shown);
  engine::Routine semiAutoSoon();
};

}  // namespace story
