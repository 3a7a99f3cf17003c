#include "common/combat/AttackCore.h"

#include "common/animation/ClipAnimationCore.h"
#include "common/animation/MecanimAnimationCore.h"
#include "common/animation/ModelAnimation.h"
#include "common/fighters/StatBlock.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace common {

void AtkSound::Fields(FieldVisitor& v) {
  v.field("attackComboVoice", attackComboVoice);
  v.field("magicCastVoice", magicCastVoice);
  v.field("hurtVoice", hurtVoice);
}

void AttackCore::Fields(FieldVisitor& v) {
  v.field("mainModel", mainModel);
  v.field("attackPoint", attackPoint);
  v.field("cameraZoomPoint", cameraZoomPoint);
  v.field("attackPrefab", attackPrefab);
  v.field("useMecanim", useMecanim);
  v.field("whileAttack", whileAttack, kWhileAtkCount);
  v.field("aimingType", aimingType, kAimTypeCount);
  v.field("skillPrefab", skillPrefab);
  v.field("atkDelay", atkDelay);
  v.field("freeze", freeze);
  v.field("skillIcon", skillIcon);
  v.field("skillIconSize", skillIconSize);
  v.field("attackSpeed", attackSpeed);
  v.field("nextFire", nextFire);
  v.field("atkDelay1", atkDelay1);
  v.field("skillDelay", skillDelay);
  v.field("attackCombo", attackCombo);
  v.field("attackAnimationSpeed", attackAnimationSpeed);
  v.field("skillAnimation", skillAnimation);
  v.field("skillAnimationSpeed", skillAnimationSpeed);
  v.field("manaCost", manaCost);
  v.field("hurt", hurt);
  v.field("meleefwd", meleefwd);
  v.field("isCasting", isCasting);
  v.field("c", c);
  v.field("conCombo", conCombo);
  v.field("Maincam", Maincam);
  v.field("MaincamPrefab", MaincamPrefab);
  v.field("attackPointPrefab", attackPointPrefab);
  v.field("str", str);
  v.field("matk", matk);
  v.field("aimIcon", aimIcon);
  v.field("aimIconSize", aimIconSize);
  v.field("flinch", flinch);
  v.field("skillEquip", skillEquip);
  v.field("knock", knock);
  v.field("sound", sound);
  v.field("pet", pet);
}

StatBlock* AttackCore::stats() const { return getComponent<StatBlock>(); }

Animation* AttackCore::clips() const { return ModelAnimation(useMecanim, nullptr, mainModel.get()).clips(); }

float AttackCore::now() const { return static_cast<float>(world().time().time()); }

bool AttackCore::SetUpAttacker() {
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  if (StatBlock* s = stats()) {
    s->mainModel = mainModel;
    s->useMecanim = useMecanim;
    str = s->addAtk;
    matk = s->addMatk;
  }
  if (Animation* animation = clips())
    for (const std::string& clip : attackCombo) {
      if (clip.empty()) break;
      if (AnimationState* state = animation->state(clip)) state->layer = kComboLayer;
    }
  if (!attackPoint) {
    GameObject* prefab = attackPointPrefab.get();
    if (!prefab) {
      world().console().log(kNoAttackPoint);
      freeze = true;
      return false;
    }
    GameObject* point = world().instantiate(*prefab, transform().position(), transform().rotation());
    if (!point) {
      freeze = true;
      return false;
    }
    point->transform().setParent(&transform());
    attackPoint = Ref<GameObject>(point);
  }
  return true;
}

// The blocking states are tested before any movement, so a paused or stunned player is neither
// pushed nor dashed. A flinch comes next and hides the dash. With a unit `knock` the push covers
// about 6 * 0.2 = 1.2 units in all, a dash about 5 * 0.2 = 1 unit.
bool AttackCore::FrameGate() {
  const StatBlock* s = stats();
  if (freeze || atkDelay || world().time().timeScale() == 0 || (s && s->freeze)) return false;
  auto* controller = getComponent<CharacterController>();
  const float dt = world().time().deltaTime();
  if (flinch) {
    if (controller) controller->move(knock * kKnockSpeed * dt);
    return false;
  }
  if (meleefwd && controller) controller->move(transform().forward() * kDashSpeed * dt);
  return true;
}

// The routine keeps the address of `combo` across its waits, so the list must outlive it: pass a
// member, not a temporary.
void AttackCore::RequestCombo(const std::vector<std::string>& combo) {
  const float t = now();
  if (t <= nextFire || isCasting) return;
  // With nextFire at 10.0, a request at 10.3 plays the next hit and one at 10.6 starts over.
  if (t > nextFire + kRestartAfter) c = 0;
  // AttackCombo resets `c` to 0 and indexes the list without asking whether it has entries, so an
  // empty one must stop here.
  if (combo.empty()) return;
  ++conCombo;
  startRoutine(AttackCombo(&combo));
}

void AttackCore::SetControl(bool on) {
  if (auto* motor = getComponent<CharacterMotor>()) motor->canControl = on;
}

void AttackCore::PlayVoice(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = getComponent<AudioSource>()) {
    source->clip = clip;
    source->play();
  }
}

float AttackCore::PlayAttackClip(const std::string& clip, int layer, float speed, bool queued) {
  if (useMecanim) {
    auto* machine = getComponent<MecanimAnimationCore>();
    if (machine) machine->AttackAnimation(clip);
    Animator* animator = machine && machine->animator ? machine->animator.get()
                                                      : (mainModel ? mainModel->getComponent<Animator>() : nullptr);
    const int playing = animator ? animator->clipCountOnLayer(0) : 0;
    return static_cast<float>(playing) - 0.3f;
  }
  Animation* animation = clips();
  if (!animation) return 0;
  AnimationState* state = animation->state(clip);
  if (!state) return 0;
  if (layer >= 0) state->layer = layer;
  state->speed = speed;
  if (queued)
    animation->playQueued(clip, QueueMode::PlayNow);
  else
    animation->play(clip);
  return state->length;
}

GameObject* AttackCore::CreateCarrier(GameObject& prefab) {
  // Position and rotation both come from the attack point, so Aiming has to run before this for
  // the carrier to fly at the aimed point.
  const Transform& at = attackPoint ? attackPoint->transform() : transform();
  GameObject* carrier = world().instantiate(prefab, at.position(), at.rotation());
  if (carrier) setUpCarrier(*carrier);
  return carrier;
}

GameObject* AttackCore::comboCarrier() {
  GameObject* prefab = attackPrefab.get();
  if (!prefab) comboTemplateMissing();
  // Updated after the report, which reads the value of the previous hit; a hit that finds a
  // carrier clears it and so arms the message again.
  reportedNoCarrier_ = !prefab;
  return prefab;
}

void AttackCore::comboTemplateMissing() {
  // Bare hands without a fist carrier: said once, until a carrier is set again.
  if (!reportedNoCarrier_) world().console().log(kNoCarrier);
}

Routine AttackCore::AttackCombo(const std::vector<std::string>* combo) {
  // The list may have been replaced by a weapon change since the last hit.
  if (c < 0 || c >= static_cast<int>(combo->size())) c = 0;
  if ((*combo)[static_cast<std::size_t>(c)].empty()) {
    world().console().log(kNoComboClip);
    // Gives back the step RequestCombo counted; left over, it would make the next start play one
    // hit too many.
    --conCombo;
    c = 0;
    co_return;
  }
  if (const StatBlock* s = stats()) {
    // Read again at each start, since buffs and weapons may have changed the sums since
    // SetUpAttacker.
    str = s->addAtk;
    matk = s->addMatk;
  }
  isCasting = true;
  if (whileAttack == whileAtk::MeleeFwd) {
    SetControl(false);
    // A routine of its own, so the dash ends after its own time, whatever the hit's waits are.
    startRoutine(MeleeDash());
  } else if (whileAttack == whileAtk::Immobile) {
    SetControl(false);
  }
  if (c < static_cast<int>(sound.attackComboVoice.size()))
    PlayVoice(sound.attackComboVoice[static_cast<std::size_t>(c)]);
  while (conCombo >= 1) {
    const std::size_t hit = static_cast<std::size_t>(c);
    // Checked again on each pass, because the list can change during the waits below.
    if (hit >= combo->size() || (*combo)[hit].empty()) {
      world().console().log(kNoComboClip);
      conCombo = 0;
      c = 0;
      break;
    }
    hitStarting();
    const float recovery = PlayAttackClip((*combo)[hit], -1, attackAnimationSpeed, true);
    hitStarted();
    co_await WaitSeconds{atkDelay1};
    ++c;
    // Counted from the carrier, not from the clip. With the defaults a request at 10.0 creates its
    // carrier at about 10.1, nextFire becomes 10.25, and the combo restarts for requests after
    // 10.75.
    nextFire = now() + attackSpeed;
    if (GameObject* prefab = comboCarrier()) CreateCarrier(*prefab);
    --conCombo;
    // In a list of three, hit 2 raises `c` to 3, which wraps to 0. `atkDelay` then holds FrameGate
    // shut for the recovery, so not even a knock-back moves the player meanwhile.
    if (c >= static_cast<int>(combo->size())) {
      c = 0;
      atkDelay = true;
      co_await WaitSeconds{lockAfterCombo(recovery)};
      atkDelay = false;
    } else {
      co_await WaitSeconds{attackSpeed};
    }
  }
  isCasting = false;
  // Reached from both ways out of the loop, so control taken for a dash or an immobile hit comes
  // back.
  SetControl(true);
}

Routine AttackCore::MeleeDash() {
  meleefwd = true;
  co_await WaitSeconds{kDashSeconds};
  meleefwd = false;
}

void AttackCore::Flinch(Vec3 dir) {
  knock = dir;
  const StatBlock* s = stats();
  if (s && s->health > 0) PlayVoice(sound.hurtVoice);
  startRoutine(KnockBack());
  if (Animation* animation = hurt.empty() ? nullptr : clips()) animation->playQueued(hurt, QueueMode::PlayNow);
  flinched();
}

Routine AttackCore::KnockBack() {
  flinch = true;
  co_await WaitSeconds{kKnockSeconds};
  flinch = false;
}

void AttackCore::Aiming() {
  const Camera* camera = Maincam ? Maincam->getComponent<Camera>() : nullptr;
  if (!camera || !attackPoint) return;
  RaycastHit hit;
  if (world().system<Physics>().raycast(camera->viewportPointToRay(Vec2{0.5f, 0.5f}), Physics::kInfinity,
                                        Physics::kAllLayers, hit))
    attackPoint->transform().lookAt(hit.point);
  else
    attackPoint->transform().setRotation(Maincam->transform().rotation());
}

}  // namespace common
