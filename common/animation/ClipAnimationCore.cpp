#include "common/animation/ClipAnimationCore.h"

#include "common/combat/AttackCore.h"
#include "platform/animation/Animation.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

using namespace engine;

namespace common {

// The first match wins, so a diagonal shows the strafe: grounded with horizontal 0.5 and vertical
// 1 gives Right, not Run.
MoveClip chooseMoveClip(bool grounded, float horizontal, float vertical) {
  if (!grounded) return MoveClip::Jump;
  if (horizontal > 0.1f) return MoveClip::Right;
  if (horizontal < -0.1f) return MoveClip::Left;
  if (vertical > 0.1f) return MoveClip::Run;
  if (vertical < -0.1f) return MoveClip::Back;
  return MoveClip::Idle;
}

void ClipAnimationCore::Fields(FieldVisitor& v) {
  v.field("runMaxAnimationSpeed", runMaxAnimationSpeed);
  v.field("backMaxAnimationSpeed", backMaxAnimationSpeed);
  v.field("sprintAnimationSpeed", sprintAnimationSpeed);
  v.field("player", player);
  v.field("mainModel", mainModel);
  v.field("idle", idle);
  v.field("run", run);
  v.field("right", right);
  v.field("left", left);
  v.field("back", back);
  v.field("jump", jump);
  v.field("hurt", hurt);
}

void ClipAnimationCore::TakeModel() {
  const auto* attack = getComponent<AttackCore>();
  mainModel = attack && attack->mainModel ? attack->mainModel : Ref<GameObject>(gameObject());
}

void ClipAnimationCore::Start() {
  if (!player) player = Ref<GameObject>(gameObject());
  TakeModel();
  if (auto* attack = getComponent<AttackCore>()) attack->useMecanim = false;
  AnimationSpeedSet();
  auto* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr;
  if (!animation) return;
  // The jump holds its last frame while the player stays in the air.
  if (AnimationState* s = animation->state(jump)) s->wrapMode = WrapMode::ClampForever;
  if (!hurt.empty()) {
    if (AnimationState* s = animation->state(hurt)) s->layer = kHurtLayer;
    // Reached only when the model has an Animation and a hurt clip is named.
    hurtLayered();
  }
}

void ClipAnimationCore::AnimationSpeedSet() {
  // The model is read again, so a change made in the attack controller since Start is picked up.
  TakeModel();
  auto* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr;
  if (!animation) return;
  // Strafing shares the run speed, and back has its own below. The idle, jump and hurt clips keep
  // the speed they have.
  for (const std::string* name : {&run, &right, &left})
    if (AnimationState* s = animation->state(*name)) s->speed = runMaxAnimationSpeed;
  if (AnimationState* s = animation->state(back)) s->speed = backMaxAnimationSpeed;
}

const std::string& ClipAnimationCore::clipFor(MoveClip c) const {
  switch (c) {
    case MoveClip::Jump: return jump;
    case MoveClip::Right: return right;
    case MoveClip::Left: return left;
    case MoveClip::Run: return run;
    case MoveClip::Back: return back;
    case MoveClip::Idle: break;
  }
  return idle;
}

void ClipAnimationCore::Update() {
  auto* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr;
  if (!animation) return;
  const auto* controller = player ? player->getComponent<CharacterController>() : nullptr;
  // Without a character controller the player counts as in the air, so the jump clip is chosen.
  const bool grounded = controller && controller->isGrounded();
  Input& input = world().input();
  const std::string& name = clipFor(chooseMoveClip(grounded, input.getAxis("Horizontal"), input.getAxis("Vertical")));
  // A movement without a clip name leaves the current clip playing.
  if (!name.empty()) animation->crossFade(name);
}

}  // namespace common
