#pragma once
// The vehicle package's camera: a third-person view behind the car or a top view straight
// down on it. It follows `target`, or the active player vehicle when no target is set, after
// the frame's moves (late pass).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

enum class CarCameraView { ThirdPerson, Top };

class CarCamera : public Component {
 public:
  static constexpr const char* kTypeName = "CarCamera";
  static void Describe(TypeBuilder<CarCamera>& t);
  void Fields(FieldVisitor& v) override;

  CarCameraView view = CarCameraView::ThirdPerson;
  Ref<GameObject> target;
  float distance = 6;    // third person: behind the car
  float height = 2.5f;   // third person: above the car
  float topHeight = 20;  // top view: above the car

  void setView(CarCameraView v) { view = v; }
  void TopView() { view = CarCameraView::Top; }
  void ThirdPersonView() { view = CarCameraView::ThirdPerson; }

  void LateUpdate() override;

 private:
  GameObject* followed() const;
};

}  // namespace engine
