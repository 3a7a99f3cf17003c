#pragma once
// The rolling ball. Four hold buttons set and clear one flag each; on every physics step the
// first flag held, in the order move, leftMove, RightMove, backMove, pushes the ball with a
// continuous force of `speed` along its world axis (move is world left, not forward), so a
// second button held hands over when the first is let go. The canvas delivers a release
// also to a button hidden since its press, so a flag never sticks.
//
// A traffic car it runs into is hidden behind a burning wreck (5 s) and the one blast effect
// (shown for 1 s from each smash); every 10 s from its start, also while the ball is hidden,
// the cars smashed since the last tick come back where they were hidden. An enemy or a
// civilian it runs into sets off the area blast found in the scene when it starts.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace story {

class AreaBlast;

class MoveBall : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MoveBall";
  static constexpr const char* kCarTag = "TrafficCar";
  static constexpr const char* kCivilTag = "civil";
  static constexpr float kCarsBackEverySeconds = 10;
  static constexpr float kWreckSeconds = 5;
  static constexpr float kBlastEffectSeconds = 1;
  static void Describe(engine::TypeBuilder<MoveBall>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnMoveButtonDown() { move = true; }
  void OnMoveButtonUp() { move = false; }
  void OnLeftButtonDown() { leftMove = true; }
  void OnLeftButtonUp() { leftMove = false; }
  void OnRightButtonDown() { RightMove = true; }
  void OnRightButtonUp() { RightMove = false; }
  void OnBackButtonDown() { backMove = true; }
  void OnBackButtonUp() { backMove = false; }
  void ReactivateCars();
  void OffBlastParticle();

  // The push of the first flag held; zero when none is.
  engine::Vec3 pushDirection() const;
  // "Suv" without "Hybrid" in a car's name gets the SUV wreck turned like the car.
  static bool isSuv(const std::string& carName);

  float speed = 10;  // push force
  engine::Ref<engine::GameObject> BlastCarPrefab;     // wreck of an ordinary car
  engine::Ref<engine::GameObject> suvBlastCarPrefab;  // wreck of an SUV
  engine::Ref<engine::GameObject> BlastParticle;      // the one blast effect
  bool move = false, leftMove = false, RightMove = false, backMove = false;
  std::vector<engine::Ref<engine::GameObject>> destroyedCars;  // waiting for the next tick

 private:
  void smash(engine::GameObject& car);
  AreaBlast* blast() const;
  engine::Ref<engine::Component> exp_;  // the area blast
};

}  // namespace story
