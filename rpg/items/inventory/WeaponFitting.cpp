#include "rpg/items/inventory/WeaponFitting.h"

#include <string>

#include "common/animation/ClipAnimationCore.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/items/inventory/EquipmentNotices.h"

using namespace engine;
using common::Equip;

namespace rpg {

namespace {

// The weapon's attack settings; the record's movement numbers are the controller's.
void takeAttackSettings(AttackTrigger& attack, const Equip& r) {
  // The cast goes through int from one enum to another, so both must number their values alike.
  attack.whileAttack = static_cast<common::whileAtk>(static_cast<int>(r.whileAttack));
  attack.attackSpeed = r.attackSpeed;
  attack.atkDelay1 = r.attackDelay;
}

// `attack` may be null. Armour, or a player without the controller, skips the first block but
// still gets the movement clips.
void fitClips(AttackTrigger* attack, PlayerAnimation& clips, const Equip& r) {
  if (attack && r.isWeapon()) {
    attack->attackCombo = r.attackCombo;
    GameObject* model = attack->mainModel ? attack->mainModel.get() : &attack->gameObject();
    // A combo clip for which the model has no animation state is passed over; the others still
    // move to the combo layer.
    if (auto* animation = model->getComponent<Animation>())
      for (const std::string& clip : r.attackCombo)
        if (AnimationState* state = animation->state(clip)) state->layer = common::kComboLayer;
    takeAttackSettings(*attack, r);
  }
  // The pairs hold references, so assigning to `clip` below writes straight into the player's
  // animation component. An empty name in the record keeps the current clip.
  const std::pair<const std::string&, std::string&> movement[] = {
      {r.idleAnimation, clips.idle}, {r.runAnimation, clips.run},   {r.rightAnimation, clips.right},
      {r.leftAnimation, clips.left}, {r.backAnimation, clips.back}, {r.jumpAnimation, clips.jump}};
  for (const auto& [given, clip] : movement)
    if (!given.empty()) clip = given;
  // Must follow the replacement above, so that the speeds are applied with the new clip names in
  // place.
  clips.AnimationSpeedSet();
}

void fitStateMachine(World& world, AttackTrigger* attack, PlayerMecanimAnimation& machine, const Equip& r) {
  // Armour changes nothing on a state machine, unlike on a clip-animated player.
  if (!r.isWeapon()) return;
  if (attack) takeAttackSettings(*attack, r);
  if (!r.idleAnimation.empty()) {
    machine.SetWeaponType(r.weaponType, r.idleAnimation);
  } else {
    // No idle state to name: the weapon type is set and the machine plays on where it is.
    world.console().log(r.itemName + " has no idle clip: the weapon type is set, no state is played");
    if (machine.animator) machine.animator->setInt(common::MecanimAnimationCore::kWeaponType, r.weaponType);
  }
  if (attack) attack->attackCombo = r.attackCombo;
}

}  // namespace

void WeaponFitting::attach(World& world) {
  // The listener captures the world by reference, so it must not be called after that world is
  // gone.
  EquipmentNotices::of(world).listen([&world](const EquipmentChange& change) { fit(world, change); });
}

void WeaponFitting::fit(World& world, const EquipmentChange& change) {
  GameObject& player = change.player;
  auto* attack = player.getComponent<AttackTrigger>();
  if (!attack) world.console().log(player.name() + " has no AttackTrigger: the weapon's attacks are not fitted");
  if (change.kind == EquipmentChange::Kind::WeaponOff) {
    if (attack) attack->attackPrefab = change.fist;
    return;
  }
  const Equip& r = change.record;
  // A weapon without a carrier keeps the one already set, whether from another weapon or from bare
  // hands.
  if (attack && r.isWeapon() && r.attackPrefab) attack->attackPrefab = r.attackPrefab;
  // A player with both animation components is treated as clip-animated.
  if (auto* clips = player.getComponent<PlayerAnimation>())
    fitClips(attack, *clips, r);
  else if (auto* machine = player.getComponent<PlayerMecanimAnimation>())
    fitStateMachine(world, attack, *machine, r);
  else
    world.console().log(player.name() + " has no PlayerAnimation or PlayerMecanimAnimation: the clips are not fitted");
}

}  // namespace rpg
