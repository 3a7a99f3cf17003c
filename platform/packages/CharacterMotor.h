#pragma once
// Walks a character controller on the same object: game code sets where to go
// (`inputMoveDirection`, world space) and whether jump is held (`inputJump`); each frame
// the motor accelerates toward that within its maximum speeds, applies gravity while the
// character is in the air, jumps when it is grounded and jump was pressed, and moves the
// controller by the result. With `canControl` off the character keeps falling and
// slowing down but takes no input.
//
// It runs after the game's frame code (execution order 100), so inputs set this frame
// are used this frame. A character taken out of play (hidden while it rides a car) comes
// back standing: the speed it had is not kept for the frame it is shown again.
#include "platform/core/Component.h"

namespace engine {

class CharacterController;

class CharacterMotor : public Component {
 public:
  static constexpr const char* kTypeName = "CharacterMotor";
  static constexpr int kOrder = 100;
  static void Describe(TypeBuilder<CharacterMotor>& t);
  void Fields(FieldVisitor& v) override;

  struct Movement {
    float maxForwardSpeed = 10;
    float maxSidewaysSpeed = 10;
    float maxBackwardsSpeed = 10;
    float maxGroundAcceleration = 30;
    float maxAirAcceleration = 20;
    float gravity = 10;
    float maxFallSpeed = 20;
    void Fields(FieldVisitor& v);
  };
  struct Jumping {
    bool enabled = true;
    float baseHeight = 1;    // reached by a tap of jump
    float extraHeight = 4;   // added while jump stays held
    void Fields(FieldVisitor& v);
  };

  bool canControl = true;
  Vec3 inputMoveDirection{0, 0, 0};  // world space; longer than 1 counts as 1
  bool inputJump = false;
  Movement movement;
  Jumping jumping;

  bool grounded() const { return grounded_; }
  bool isJumping() const { return jumpingNow_; }
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);

  void Update() override;
  void OnDisable() override;

 private:
  // The largest speed allowed along a horizontal world direction.
  float maxSpeedInDirection(Vec3 direction) const;
  Vec3 desiredHorizontalVelocity() const;

  Ref<CharacterController> controller_;
  bool warned_ = false;
  bool grounded_ = false;
  bool jumpingNow_ = false;
  bool jumpWasHeld_ = false;
  double lastJumpPress_ = -1e9;  // game time
  double jumpStart_ = 0;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace engine
