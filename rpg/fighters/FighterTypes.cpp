#include "rpg/fighters/FighterTypes.h"

#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/FlyingEnemy.h"
#include "rpg/fighters/ai/MonsterSkill.h"
#include "rpg/fighters/ai/NpcPatrolling.h"
#include "rpg/fighters/ai/PatrollingAi.h"
#include "rpg/fighters/ai/PatrollingNPCWaypoint.h"
#include "rpg/fighters/ai/RespawnMonster.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "rpg/fighters/animation/SetAnimationSpeed.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/camera/SwtichCameraAimMode.h"
#include "rpg/fighters/carriers/BulletChildGetDamage.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/carriers/DamageArea.h"
#include "rpg/fighters/carriers/DestroyObject.h"
#include "rpg/fighters/carriers/MoveForward.h"
#include "rpg/fighters/combat/AbnormalStatAttack.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/hud/CombatLog.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/hud/HealthBar.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/hud/ShowTip.h"
#include "rpg/fighters/hud/StatusWindow.h"
#include "rpg/fighters/camera/MinimapCamera.h"
#include "rpg/fighters/camera/MinimapOnOff.h"
#include "rpg/fighters/movement/LockMouse.h"
#include "rpg/fighters/movement/PlayerInputController.h"
#include "rpg/fighters/props/RotateObject.h"
#include "rpg/fighters/props/UpDownObject.h"
#include "rpg/fighters/skills/AddSkill.h"
#include "rpg/fighters/skills/HealingSkill.h"
#include "rpg/fighters/skills/SkillData.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/skills/SpawnPet.h"
#include "rpg/fighters/stats/GainEXP.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

void registerFighterTypes(engine::TypeRegistry& types) {
  types.add<Status>().add<GainEXP>();
  // Among these is the carrier side of an attack, the objects that controllers such as AIset spawn
  // from a bullet prefab.
  types.add<BulletStatus>().add<BulletChildGetDamage>().add<MoveForward>().add<DestroyObject>().add<DamageArea>();
  types.add<DamagePopup>().add<HealthBar>().add<ShowEnemyHealth>().add<ShowTip>().add<CombatLog>();
  types.add<SkillWindow>();
  types.add<PlayerAnimation>().add<PlayerMecanimAnimation>().add<SetAnimationSpeed>();
  types.add<AttackTrigger>().add<AbnormalStatAttack>().add<PlayerInputController>().add<LockMouse>();
  // AIfriend and AIset each have a Describe that offers Flinch as an operation callable by name.
  // SpawnPet belongs with AIfriend, whose master it sets.
  types.add<HealingSkill>().add<SpawnPet>().add<AIfriend>().add<AIset>().add<SkillData>().add<AddSkill>();
  types.add<MinimapCamera>().add<MinimapOnOff>().add<RotateObject>().add<UpDownObject>();
  types.add<ARPGcamera>().add<SwtichCameraAimMode>();
  types.add<StatusWindow>();
  // FlyingEnemy looks for an AIset on its own object when it starts, so a scene that uses it
  // normally names both types.
  types.add<FlyingEnemy>().add<MonsterSkill>();
  types.add<PatrollingAi>().add<NpcPatrolling>().add<PatrollingNPCWaypoint>().add<RespawnMonster>();
}

}  // namespace rpg
