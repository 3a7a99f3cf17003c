#include "story/player/combat/AttackTriggerC.h"

#include "common/Tags.h"
#include "common/animation/ClipAnimationCore.h"
#include "common/animation/MecanimAnimationCore.h"
#include "common/fighters/Numbers.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/camera/MinimapCameraC.h"
#include "story/player/camera/MinimapOnOffC.h"
#include "story/player/stats/StatusC.h"

using namespace common;
using namespace engine;

namespace story {

void AttackTriggerC::Describe(TypeBuilder<AttackTriggerC>& t) {
  t.op("Flinch", &AttackTriggerC::Flinch).op("WhileAttackSet", &AttackTriggerC::WhileAttackSet);
}

// Gives the inherited first list the same five empty slots that attackCombo1 starts with.
AttackTriggerC::AttackTriggerC() { attackCombo = std::vector<std::string>(kComboLength); }

void AttackTriggerC::Fields(FieldVisitor& v) {
  AttackCore::Fields(v);
  v.field("attackCombo1", attackCombo1);
  v.field("fireSound", fireSound);
  v.field("touchJoystick", touchJoystick);
}

void AttackTriggerC::Awake() {
  gameObject().setTag(std::string(tags::kPlayer));
  // The second combo's clips join the first's layer; SetUpAttacker places the first's.
  if (!useMecanim) {
    // Without a model of its own the player object itself is searched for the clips.
    GameObject* model = mainModel ? mainModel.get() : &gameObject();
    if (auto* animation = model->getComponent<Animation>())
      for (const std::string& clip : attackCombo1) {
        // The first empty name ends the combo: with slots 0 and 1 filled and slot 2 empty, slots 3
        // and 4 are not looked at.
        if (clip.empty()) break;
        if (AnimationState* state = animation->state(clip)) state->layer = kComboLayer;
      }
  }
  if (!SetUpAttacker()) return;
  pointMinimapHere();
}

// Walks from the tagged holder to its MinimapOnOffC, to that one's camera, to the MinimapCameraC.
// A missing link ends the walk silently and leaves the minimap's target alone.
void AttackTriggerC::pointMinimapHere() {
  GameObject* holder = world().findWithTag(MinimapOnOffC::kTag);
  const auto* onOff = holder ? holder->getComponent<MinimapOnOffC>() : nullptr;
  GameObject* cam = onOff ? onOff->minimapCam.get() : nullptr;
  if (auto* minimap = cam ? cam->getComponent<MinimapCameraC>() : nullptr)
    minimap->target = Ref<GameObject>(gameObject());
}

void AttackTriggerC::useRigModel(GameObject& model, Animator* /*animator*/) {
  mainModel = Ref<GameObject>(model);
  // The stat block's copy must follow this one, because flying finds the animator through it.
  if (StatBlock* s = stats()) s->mainModel = mainModel;
}

void AttackTriggerC::WhileAttackSet(int watk) {
  whileAttack = watk == 2 ? whileAtk::WalkFree : watk == 1 ? whileAtk::Immobile : whileAtk::MeleeFwd;
}

// The player goes along as the shooter, which is how SpawnPetC later finds the caster and its pet.
// A carrier without a BulletStatusC is left as created.
void AttackTriggerC::setUpCarrier(GameObject& carrier) {
  if (auto* bullet = carrier.getComponent<BulletStatusC>())
    bullet->Setting(str, matk, std::string(tags::kPlayer), Ref<GameObject>(gameObject()));
}

void AttackTriggerC::comboTemplateMissing() { world().console().log(kNoAttackTemplate); }

void AttackTriggerC::setJoystickSpeed(Vec2 speed) {
  if (Joystick* stick = touchJoystick.get()) stick->speed = speed;
}

// Only a state-machine hit holds the joystick; both calls come in the same frame, so the
// joystick sees only the second.
void AttackTriggerC::hitStarting() {
  if (useMecanim) setJoystickSpeed(kHeld);
}

void AttackTriggerC::hitStarted() {
  if (useMecanim) setJoystickSpeed(kFree);
}

// The knock-back gives the motor back at once, also to a combo that had taken it.
void AttackTriggerC::flinched() { SetControl(true); }

// Looks at mainModel only, without Awake's fallback to the player object, so an unset model counts
// as not running.
bool AttackTriggerC::modelRuns() const {
  const Animator* machine = mainModel ? mainModel->getComponent<Animator>() : nullptr;
  return machine && machine->getBool("run");
}

void AttackTriggerC::Update() {
  if (!FrameGate()) return;
  if (aimingType == AimType::Raycast) Aiming();
  Input& input = world().input();
  if (input.getButton("attack")) RequestCombo(attackCombo);
  if (input.getButton("Fire3")) RequestCombo(attackCombo1);
  SkillButton("RobotFire", 0, true);
  SkillButton("strongPunch", 1, false);
  SkillButton("wolfAtk", 0, false);
}

// Reacts to the press, not to holding as the combo buttons do. A press is dropped, not queued,
// while a cast is under way or when the slot has no template.
void AttackTriggerC::SkillButton(const char* button, int skill, bool withSound) {
  const auto slot = static_cast<std::size_t>(skill);
  if (!world().input().getButtonDown(button) || isCasting || !skillPrefab[slot]) return;
  // Set before the running test, so a press refused for running still changes the equipped skill.
  skillEquip = skill;
  if (modelRuns()) return;
  if (withSound && !fireSound.empty())
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(fireSound);
  startRoutine(MagicSkill(skill));
}

// Casts in a fixed order: checks, clip, wait, carrier, recovery, payment. The early exits all come
// before isCasting is raised and control is taken, so they have nothing to undo.
Routine AttackTriggerC::MagicSkill(int skillID) {
  const auto slot = static_cast<std::size_t>(skillID);
  const std::string clip = skillAnimation[slot];
  if (clip.empty()) {
    world().console().log(kNoSkillClip);
    co_return;
  }
  StatBlock* s = stats();
  if (s) {
    str = s->addAtk;
    matk = s->addMatk;
  }
  // More than the cost, not as much.
  if (!s || manaCost[slot] >= s->mana || s->silence) co_return;
  PlayVoice(sound.magicCastVoice);
  isCasting = true;
  SetControl(false);
  const float clipWait = PlayAttackClip(clip, kSkillLayer, skillAnimationSpeed, false);
  nextFire = now() + skillDelay;
  // The carrier's turn comes 0.3 s before the clip wait is over: a clipWait of 1.0 gives 0.7 s
  // here.
  co_await WaitSeconds{useMecanim ? 0 : clipWait - 0.3f};
  setJoystickSpeed(kHeld);
  // Reads the template when it is called, after the waits, so a slot emptied since the button
  // press ends in a console line.
  const auto create = [this, slot] {
    if (GameObject* prefab = skillPrefab[slot].get())
      CreateCarrier(*prefab);
    else
      world().console().log(kNoSkillTemplate);
  };
  // Skill 0 creates its carrier after 0.1 s and then frees the joystick. Skill 1 plays its sound,
  // waits 0.4 s and frees the joystick just before creating.
  if (skillID == 0) {
    co_await WaitSeconds{0.1f};
    create();
    setJoystickSpeed(kFree);
  } else if (skillID == 1) {
    if (!fireSound.empty())
      if (auto* source = getComponent<AudioSource>()) source->playOneShot(fireSound);
    co_await WaitSeconds{0.4f};
    setJoystickSpeed(kFree);
    create();
  }
  // Recovery counts from the carrier, not from the press: skill 1 with a clipWait of 1.0 and a
  // skillDelay of 0.5 holds the player for 0.7 + 0.4 + 0.5 = 1.6 s.
  co_await WaitSeconds{skillDelay};
  isCasting = false;
  SetControl(true);
  // The stat block is looked up again because it may have changed during the waits. The
  // subtraction is done in 64 bits, so it cannot overflow before clampInt narrows it; 11 mana at a
  // cost of 10 leaves 1.
  if ((s = stats())) s->mana = clampInt(std::int64_t{s->mana} - manaCost[slot]);
}

}  // namespace story
