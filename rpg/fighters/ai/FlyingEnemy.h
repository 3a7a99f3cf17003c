#pragma once
// Flight for an enemy with AIset: it hovers while its target is far, descends when the
// target comes within `flyDownRange` (horizontally), stands `landingDelay` seconds after
// touching ground, and takes off again, rising `flyUpHeight` at `flyingSpeed`, when the
// target is `flyUpRange` or more away. While it descends, lands or rises the AI is frozen;
// while it hovers the AI chases at the current height. The character motor (gravity) is
// off in the air and on once landed.
//
// The target is taken from the AI once; a target destroyed later stops the flight rule
// until `target` is set again (it is not taken from the AI a second time).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
struct ControllerHit;
}  // namespace engine

namespace common {
class ModelAnimation;
}

namespace rpg {

class AIset;

class FlyingEnemy : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FlyingEnemy";
  enum Flight { kHovering = 0, kDescending = 1, kRising = 2 };
  static constexpr int kFlights = 3;  // read from scenes: 0 to 2
  static constexpr float kFade = 0.2f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Vec3 GetDestination() const;
  void FlyDown();
  void FlyUp();
  engine::Routine Landing();

  Flight flying = kHovering;
  bool onGround = false;
  engine::Ref<engine::GameObject> target;
  float distance = 0;
  float flyDownRange = 5.5f;
  float flyUpRange = 8.5f;
  float flyingSpeed = 8;
  float flyUpHeight = 7;
  float landingDelay = 0.4f;
  float currentHeight = 0;
  std::string flyDownAnimation, flyUpAnimation, landingAnimation;
  engine::Ref<engine::GameObject> mainModel;
  bool useMecanim = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<AIset> ai;

 private:
  common::ModelAnimation modelAnimation() const;
  void onTouch(const engine::ControllerHit& hit);
  // The bool `name` on the state machine, or a cross-fade to `clip` in clip mode when set.
  void show(const char* name, const std::string& clip);
  void setMotor(bool on);
  void freezeAI(bool on);
};

}  // namespace rpg
