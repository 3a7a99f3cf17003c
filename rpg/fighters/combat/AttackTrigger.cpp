#include "rpg/fighters/combat/AttackTrigger.h"

#include <string>

#include "common/Tags.h"
#include "common/animation/ClipAnimationCore.h"
#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;

namespace rpg {

void AttackTrigger::Describe(TypeBuilder<AttackTrigger>& t) { t.op("Flinch", &AttackTrigger::Flinch); }

void AttackTrigger::Awake() {
  gameObject().setTag(std::string(tags::kPlayer));
  SetUpCamera();
  // If the attacker setup fails, the hurt clip and the camera lock below are left as they are.
  if (!SetUpAttacker()) return;
  if (!useMecanim)
    if (const auto* clips = getComponent<PlayerAnimation>()) hurt = clips->hurt;
  if (aimingType == AimType::Raycast)
    if (ARPGcamera* cam = camera()) cam->lockOn = true;
}

// Looked up on each call, so callers must handle null; it depends on Maincam, which SetUpCamera
// fills in.
ARPGcamera* AttackTrigger::camera() const { return Maincam ? Maincam->getComponent<ARPGcamera>() : nullptr; }

GameObject* AttackTrigger::MakeCamera() {
  if (!MaincamPrefab) return nullptr;
  GameObject* made = world().instantiate(*MaincamPrefab, transform().position(), transform().rotation());
  if (!made) world().console().log("AttackTrigger: the camera template was not made");
  return made;
}

// Tries the assigned camera, then one found by tag, then a new one from the template. A camera
// that was already there but lacks an ARPGcamera is destroyed and replaced if a template exists.
void AttackTrigger::SetUpCamera() {
  GameObject* cam = Maincam.get();
  bool made = false;
  if (!cam) cam = world().findWithTag(tags::kMainCamera);
  if (!cam) {
    cam = MakeCamera();
    made = cam != nullptr;
  }
  // A camera made from the template just now is not made again: the template is what it is.
  if (cam && !made && !cam->getComponent<ARPGcamera>() && MaincamPrefab) {
    world().destroy(*cam);
    cam = MakeCamera();
  }
  // Stored before camera() is called, since that reads Maincam. It may be empty here, and then the
  // lookup gives null as well.
  Maincam = Ref<GameObject>(cam);
  ARPGcamera* orbit = camera();
  if (!orbit) {
    world().console().log(cam ? "AttackTrigger: " + cam->name() + " has no ARPGcamera; the camera does not follow"
                              : std::string("AttackTrigger: no camera and no camera template"));
    return;
  }
  // The camera may orbit the zoom point in Raycast mode, but targetBody is the player in both
  // modes.
  orbit->target = cameraZoomPoint && aimingType == AimType::Raycast ? cameraZoomPoint : Ref<GameObject>(gameObject());
  orbit->targetBody = Ref<GameObject>(gameObject());
}

void AttackTrigger::setUpCarrier(GameObject& carrier) {
  if (auto* bullet = carrier.getComponent<BulletStatus>())
    bullet->Setting(str, matk, std::string(tags::kPlayer), Ref<GameObject>(gameObject()));
}

void AttackTrigger::Update() {
  if (!FrameGate()) return;
  // Outside Raycast mode the attack point takes the camera's aim before input is read, so attacks
  // requested in this frame use the current direction. With no camera it keeps its rotation.
  if (aimingType == AimType::Raycast)
    Aiming();
  else if (const ARPGcamera* cam = camera())
    attackPoint->transform().setRotation(cam->aim);
  Input& input = world().input();
  if (input.getButton("Fire1")) RequestCombo(attackCombo);
  // getButtonDown fires once per press, so holding Fire2 does not repeat the skill, while holding
  // Fire1 keeps requesting the combo.
  if (input.getButtonDown("Fire2") && now() > nextFire && !isCasting) {
    // Checked before skillEquip is used as an index into the skill arrays.
    if (skillEquip < 0 || skillEquip >= kSkillSlots) {
      world().console().log("Equipped skill slot " + std::to_string(skillEquip) + " is out of range");
    } else if (skillPrefab[static_cast<std::size_t>(skillEquip)]) {
      const Status* s = getComponent<Status>();
      if (!s || !s->silence) startRoutine(MagicSkill(skillEquip));
    }
  }
  EquipKeys();
}

void AttackTrigger::EquipKeys() {
  // Keeps the equipped slot fixed during a cast.
  if (isCasting) return;
  Input& input = world().input();
  const char* keys[kSkillSlots] = {"1", "2", "3"};
  // A key for an empty slot is ignored; if several keys go down in one frame, the highest slot
  // wins.
  for (int slot = 0; slot < kSkillSlots; ++slot)
    if (input.getKeyDown(keys[slot]) && skillPrefab[static_cast<std::size_t>(slot)]) skillEquip = slot;
}

// Casts one skill in three stages: checks and wind-up, then the carrier after castTime, then
// recovery for skillDelay. With a castTime of 1 s and a skillDelay of 0.5 s, the carrier appears
// at 1 s and control returns at 1.5 s. The caller must pass a valid slot, as it is used as an
// index unchecked.
Routine AttackTrigger::MagicSkill(int skillID) {
  const auto slot = static_cast<std::size_t>(skillID);
  const std::string clip = skillAnimation[slot];
  if (clip.empty()) {
    world().console().log(kNoSkillClip);
    co_return;
  }
  Status* s = getComponent<Status>();
  // Refreshed before the carrier is made, because setUpCarrier copies these two values into it.
  if (s) {
    str = s->addAtk;
    matk = s->addMatk;
  }
  // The last refusal, placed before isCasting and the control lock are set, so no early exit has
  // to undo them. Mana is compared here but deducted after the recovery, from a Status looked up
  // again because the object may have changed during the waits.
  if (!s || s->mana < manaCost[slot] || s->silence) co_return;
  PlayVoice(sound.magicCastVoice);
  isCasting = true;
  SetControl(false);
  float castTime = PlayAttackClip(clip, kSkillLayer, skillAnimationSpeed, false);
  if (!useMecanim) castTime -= 0.3f;
  nextFire = now() + skillDelay;
  // The player turns with the camera while casting.
  if (ARPGcamera* cam = camera()) cam->lockOn = true;
  co_await WaitSeconds{castTime};
  // The mode is read again after the wait: if the player switched to Raycast meanwhile, the lock
  // belongs to that mode and stays.
  if (aimingType == AimType::Normal)
    if (ARPGcamera* cam = camera()) cam->lockOn = false;
  if (GameObject* prefab = skillPrefab[slot].get()) CreateCarrier(*prefab);
  co_await WaitSeconds{skillDelay};
  // Cleared after the recovery wait, so a new cast or slot change is refused for castTime plus
  // skillDelay, not just for the wind-up.
  isCasting = false;
  SetControl(true);
  // Paid at the end of the cast.
  if ((s = getComponent<Status>())) s->mana = clampInt(std::int64_t{s->mana} - manaCost[slot]);
}

void AttackTrigger::OnGUI() {
  auto& gui = world().system<Gui>();
  const int width = world().system<Screen>().width();
  const int height = world().system<Screen>().height();
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // Halved as integers to stay on whole pixels: a width of 1281 gives 640.
  const auto halfW = static_cast<float>(width / 2);
  const auto halfH = static_cast<float>(height / 2);
  const auto aim = static_cast<float>(aimIconSize);
  // In Normal mode the icon sits above the screen's middle at its set size; in Raycast mode it is
  // a 40 pixel square centred on it.
  if (aimingType == AimType::Normal)
    gui.drawTexture({halfW - 16, halfH - 90, aim, aim}, aimIcon);
  else
    gui.drawTexture({halfW - 20, halfH - 20, 40, 40}, aimIcon);
  const auto size = static_cast<float>(skillIconSize);
  // A slot needs both a prefab and an icon to be drawn.
  const auto shown = [this](int slot) {
    const auto i = static_cast<std::size_t>(slot);
    return skillPrefab[i] && !skillIcon[i].empty();
  };
  // The range check comes first, because shown() indexes the arrays directly.
  if (skillEquip >= 0 && skillEquip < kSkillSlots && shown(skillEquip))
    gui.drawTexture({w - 28 - size, h - 20 - size, size, size}, skillIcon[static_cast<std::size_t>(skillEquip)]);
  const float half = static_cast<float>(skillIconSize / 2);
  // Places the three slots at half size near the bottom right corner. On a 1280 by 720 screen with
  // skillIconSize 80, the equipped icon is at (1172, 620) and the small ones at (1150, 590),
  // (1190, 580) and (1230, 590), each 40 wide.
  const Vec2 corners[kSkillSlots] = {{w - 50 - size, h - 50 - size}, {w - 10 - size, h - 60 - size},
                                     {w + 30 - size, h - 50 - size}};
  for (int slot = 0; slot < kSkillSlots; ++slot)
    if (shown(slot))
      gui.drawTexture({corners[slot].x, corners[slot].y, half, half}, skillIcon[static_cast<std::size_t>(slot)]);
}

}  // namespace rpg
