#include "platform/packages/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

namespace engine {

namespace {
// A press of jump this long before landing still jumps on landing.
constexpr double kJumpBuffer = 0.2;

float nonNegative(float v) { return v > 0 ? v : 0; }
}  // namespace

void CharacterMotor::Describe(TypeBuilder<CharacterMotor>& t) { t.order(kOrder); }

void CharacterMotor::Movement::Fields(FieldVisitor& v) {
  v.field("maxForwardSpeed", maxForwardSpeed);
  v.field("maxSidewaysSpeed", maxSidewaysSpeed);
  v.field("maxBackwardsSpeed", maxBackwardsSpeed);
  v.field("maxGroundAcceleration", maxGroundAcceleration);
  v.field("maxAirAcceleration", maxAirAcceleration);
  v.field("gravity", gravity);
  v.field("maxFallSpeed", maxFallSpeed);
}

void CharacterMotor::Jumping::Fields(FieldVisitor& v) {
  v.field("enabled", enabled);
  v.field("baseHeight", baseHeight);
  v.field("extraHeight", extraHeight);
}

void CharacterMotor::Fields(FieldVisitor& v) {
  v.field("canControl", canControl);
  v.field("inputMoveDirection", inputMoveDirection);
  v.field("inputJump", inputJump);
  v.field("movement", movement);
  v.field("jumping", jumping);
}

void CharacterMotor::setVelocity(Vec3 v) { velocity_ = math::finite(v) ? v : Vec3{0, 0, 0}; }

float CharacterMotor::maxSpeedInDirection(Vec3 direction) const {
  // The allowed speeds form an ellipse in the character's own frame: sideways across,
  // forward or backwards along.
  const Vec3 local = transform().inverseTransformDirection(direction);
  const float across = nonNegative(movement.maxSidewaysSpeed);
  const float along = nonNegative(local.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed);
  const float denom = std::hypot(along * local.x, across * local.z);
  return denom > 0 ? across * along / denom : 0;
}

Vec3 CharacterMotor::desiredHorizontalVelocity() const {
  if (!canControl || !math::finite(inputMoveDirection)) return {0, 0, 0};
  const Vec3 flat{inputMoveDirection.x, 0, inputMoveDirection.z};
  const float len = math::length(flat);
  if (len < 1e-6f) return {0, 0, 0};
  const Vec3 dir = flat / len;
  return dir * (maxSpeedInDirection(dir) * std::min(len, 1.0f));
}

void CharacterMotor::OnDisable() {
  velocity_ = {0, 0, 0};
  jumpingNow_ = false;
}

void CharacterMotor::Update() {
  const float dt = world().time().deltaTime();
  if (!(dt > 0)) return;  // paused: nothing moves, nothing is read
  CharacterController* cc = controller_.get();
  if (!cc) {
    cc = getComponent<CharacterController>();
    controller_ = Ref<CharacterController>(cc);
  }
  if (!cc) {
    if (!warned_) world().console().log("CharacterMotor on '" + gameObject().name() + "' needs a CharacterController");
    warned_ = true;
    return;
  }

  const double now = world().time().time();
  if (inputJump && !jumpWasHeld_) lastJumpPress_ = now;
  jumpWasHeld_ = inputJump;

  const float gravity = nonNegative(movement.gravity);
  const float accel = nonNegative(grounded_ ? movement.maxGroundAcceleration : movement.maxAirAcceleration);
  const Vec3 horizontal = math::moveTowards(Vec3{velocity_.x, 0, velocity_.z}, desiredHorizontalVelocity(), accel * dt);

  // Vertical: a grounded character is pressed onto the ground so the move finds it again.
  const float jumpSpeed = std::sqrt(2 * gravity * nonNegative(jumping.baseHeight));
  float vy = velocity_.y;
  if (grounded_) {
    vy = std::min(0.0f, vy) - gravity * dt;
  } else {
    vy -= gravity * dt;
    // Holding jump on the way up cancels gravity long enough to rise extraHeight more.
    if (jumpingNow_ && inputJump && canControl && jumpSpeed > 0 && vy > 0 &&
        now - jumpStart_ < nonNegative(jumping.extraHeight) / jumpSpeed)
      vy += gravity * dt;
    vy = std::max(vy, -nonNegative(movement.maxFallSpeed));
  }
  if (grounded_ && jumping.enabled && canControl && now - lastJumpPress_ <= kJumpBuffer && jumpSpeed > 0) {
    vy = jumpSpeed;
    jumpingNow_ = true;
    jumpStart_ = now;
    lastJumpPress_ = -1e9;
  }

  const Vec3 before = transform().position();
  const CollisionFlags flags = cc->move(Vec3{horizontal.x, vy, horizontal.z} * dt);
  // What a wall took away is gone from the velocity too.
  const Vec3 moved = (transform().position() - before) / dt;
  velocity_ = {moved.x, vy, moved.z};
  if (hasFlag(flags, CollisionFlags::Above) && velocity_.y > 0) velocity_.y = 0;
  // Leaving the ground on a jump is never undone by the ground it leaves.
  grounded_ = hasFlag(flags, CollisionFlags::Below) && vy <= 0;
  if (grounded_) {
    velocity_.y = 0;
    jumpingNow_ = false;
  }
}

}  // namespace engine
