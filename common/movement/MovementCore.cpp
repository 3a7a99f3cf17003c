#include "common/movement/MovementCore.h"

#include <algorithm>

#include "common/animation/ClipAnimationCore.h"
#include "common/animation/MecanimAnimationCore.h"
#include "common/combat/AttackCore.h"
#include "common/fighters/StatBlock.h"
#include "platform/animation/Animation.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Gui.h"

using namespace engine;

namespace common {

void DodgeSetting::Fields(FieldVisitor& v) {
  v.field("canDodgeRoll", canDodgeRoll);
  v.field("staminaUse", staminaUse);
  v.field("dodgeForward", dodgeForward);
  v.field("dodgeLeft", dodgeLeft);
  v.field("dodgeRight", dodgeRight);
  v.field("dodgeBack", dodgeBack);
}

void MovementCore::Fields(FieldVisitor& v) {
  v.field("mainModel", mainModel);
  v.field("walkSpeed", walkSpeed);
  v.field("sprintSpeed", sprintSpeed);
  v.field("canSprint", canSprint);
  v.field("sprint", sprint);
  v.field("recover", recover);
  v.field("staminaRecover", staminaRecover);
  v.field("useStamina", useStamina);
  v.field("dodging", dodging);
  v.field("staminaGauge", staminaGauge);
  v.field("staminaBorder", staminaBorder);
  v.field("maxStamina", maxStamina);
  v.field("stamina", stamina);
  v.field("lastTime", lastTime);
  v.field("recoverStamina", recoverStamina);
  v.field("dir", dir);
  v.field("useMecanim", useMecanim);
  v.field("dodgeRollSetting", dodgeRollSetting);
  v.field("motor", motor);
  v.field("controller", controller);
}

void MovementCore::Start() {
  motor = Ref<CharacterMotor>(getComponent<CharacterMotor>());
  controller = Ref<CharacterController>(getComponent<CharacterController>());
  stamina = maxStamina;
  const auto* stats = getComponent<StatBlock>();
  if (!mainModel && stats) mainModel = stats->mainModel;
  if (const auto* attack = getComponent<AttackCore>()) useMecanim = attack->useMecanim;
  // The motor's speeds are left alone: walkSpeed first applies when a sprint ends.
}

void MovementCore::SetSpeeds(float speed) {
  if (!motor) return;
  motor->movement.maxForwardSpeed = speed;
  motor->movement.maxSidewaysSpeed = speed;
}

void MovementCore::Update() {
  beforeFrame();
  const auto* stats = getComponent<StatBlock>();
  if (stats && stats->freeze) {
    // The motor keeps the last direction it was given, so returning without this would leave the
    // player walking while frozen.
    if (motor) motor->inputMoveDirection = Vec3{0, 0, 0};
    return;
  }
  Time& time = world().time();
  if (time.timeScale() == 0) return;
  const float dt = time.deltaTime();
  if (dodging) {
    // dir is turned by the current facing each frame, so turning bends a running roll; 8 units per
    // second for 0.5 seconds covers about 4 units.
    if (controller) controller->move(transform().rotation() * dir * kRollSpeed * dt);
    return;
  }
  if (recover && !sprint) {
    if (recoverStamina < staminaRecover)
      recoverStamina += dt;
    else
      StaminaRecovery();
  }
  const bool grounded = controller && controller->isGrounded();
  if (dodgeRollSetting.canDodgeRoll) Rolls(grounded);

  Input& input = world().input();
  const float h = input.getAxis("Horizontal");
  const float v = input.getAxis("Vertical");
  if (sprint && (v < 0.02f || stamina <= 0 || input.getButtonDown("Fire1") || input.getKeyUp("left shift"))) {
    // Clearing the flag also ends Dasher's loop, and recoverStamina at 0 makes the full recovery
    // delay start over.
    sprint = false;
    recover = true;
    SetSpeeds(walkSpeed);
    recoverStamina = 0;
  }

  Vec3 move{h, 0, v};
  // Squares the length, capped at 1, and keeps the direction: (0, 0.5) becomes 0.25 long, and the
  // diagonal (1, 1) comes out 1 long, not 1.41. The test against 0 avoids a division by zero.
  if (const float length = math::length(move); length > 0) {
    const float scale = std::min(1.0f, length);
    move = move / length * (scale * scale);
  }
  if (motor) {
    motor->inputMoveDirection = transform().rotation() * move;
    motor->inputJump = input.getButton("Jump");
  }

  if (sprint) {
    SetSpeeds(sprintSpeed);
  } else {
    if (input.getKey("left shift") && v > 0 && grounded && canSprint && stamina > 0) {
      // The sprint speed reaches the motor in the next frame at the earliest, through the branch
      // above.
      sprint = true;
      startRoutine(Dasher());
    }
    notSprinting();
  }
}

void MovementCore::Rolls(bool grounded) {
  if (!grounded) return;
  Input& input = world().input();
  const float h = input.getAxis("Horizontal");
  const float v = input.getAxis("Vertical");
  const bool verticalDown = input.getButtonDown("Vertical");
  const bool horizontalDown = input.getButtonDown("Horizontal");
  const bool verticalHeld = input.getButton("Vertical");
  struct Tap {
    bool qualifies;
    float after, before;  // the double-tap window, seconds
    bool beyond;          // the pressed axis is beyond 0.03 in the pressed direction
    Vec3 direction;
    const std::string* clip;
  };
  const Tap taps[] = {
      {verticalDown && v > 0 && h == 0, 0.1f, 0.4f, v > 0.03f, {0, 0, 1}, &dodgeRollSetting.dodgeForward},
      {verticalDown && v < 0 && h == 0, 0.1f, 0.4f, v < -0.03f, {0, 0, -1}, &dodgeRollSetting.dodgeBack},
      {horizontalDown && h < 0 && !verticalHeld, 0.15f, 0.3f, h < -0.03f, {-1, 0, 0}, &dodgeRollSetting.dodgeLeft},
      {horizontalDown && h > 0 && !verticalHeld, 0.15f, 0.3f, h > 0.03f, {1, 0, 0}, &dodgeRollSetting.dodgeRight},
  };
  for (const Tap& tap : taps) {
    if (!tap.qualifies) continue;
    const auto now = static_cast<float>(world().time().time());
    const float since = now - lastTime;
    // Stamped before the window test, so a tap that misses the window still serves as the first of
    // the next pair: forward taps at 10.0 and 10.5 do not roll, but one at 10.7 does.
    lastTime = now;
    if (since > tap.after && since < tap.before && tap.beyond) {
      dir = tap.direction;
      startRoutine(DodgeRoll(*tap.clip));
    }
    return;
  }
}

Routine MovementCore::Dasher() {
  while (sprint) {
    // The wait comes first and the flag is tested after the charge, so the wait in which a sprint
    // ends still costs its point.
    co_await WaitSeconds{useStamina};
    stamina = stamina <= 0 ? 0 : stamina - 1;
  }
}

void MovementCore::StaminaRecovery() {
  stamina += 1;
  if (stamina < maxStamina) {
    // Only 0.02 short of the threshold, so the first point takes 1.4 seconds and later ones follow
    // fast. A frame either counts time or gives a point, so each further point takes at least two
    // frames.
    recoverStamina = staminaRecover - 0.02f;
  } else {
    stamina = maxStamina;
    recover = false;
    recoverStamina = 0;
  }
}

Routine MovementCore::DodgeRoll(std::string anim) {
  if (stamina < kRollNeeds || dodging) co_return;
  if (useMecanim) {
    if (auto* machine = getComponent<MecanimAnimationCore>()) machine->AttackAnimation(anim);
  } else if (auto* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr) {
    if (AnimationState* state = animation->state(anim)) {
      state->layer = kRollLayer;
      animation->playQueued(anim, QueueMode::PlayNow);
    }
  }
  dodging = true;
  // With a cost of 40 and 30 stamina left, the roll goes ahead and leaves 0.
  stamina = std::max(0.0f, stamina - static_cast<float>(dodgeRollSetting.staminaUse));
  if (auto* stats = getComponent<StatBlock>()) stats->dodge = true;
  if (motor) motor->canControl = false;
  co_await WaitSeconds{kRollSeconds};
  // Looked up again and not kept across the wait, as the component may be gone by then.
  if (auto* stats = getComponent<StatBlock>()) stats->dodge = false;
  recover = true;
  if (motor) motor->canControl = true;
  dodging = false;
  recoverStamina = 0;
}

void MovementCore::OnGUI() {
  if (!sprint && !recover && !dodging) return;
  auto& gui = world().system<Gui>();
  const int width = world().system<Screen>().width();
  const int height = world().system<Screen>().height();
  const auto half = static_cast<float>(width / 2);
  const auto bottom = static_cast<float>(height);
  // Three pixels per percent: 50 of 100 gives 150, and a full gauge 300, which the border exceeds
  // by 3 on each side.
  const float fill = maxStamina != 0 ? stamina * 100 / maxStamina * 3 : 0;
  gui.drawTexture({half - 150, bottom - 120, fill, 10}, staminaGauge);
  gui.drawTexture({half - 153, bottom - 123, 306, 16}, staminaBorder);
}

}  // namespace common
