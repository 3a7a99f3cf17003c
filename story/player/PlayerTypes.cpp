#include "story/player/ai/AIfriendC.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/ai/AIsetC_ForBigEnemy.h"
#include "story/player/ai/MonsterSkillC.h"
#include "story/player/ai/RespawnMonsterC.h"
#include "story/player/ai/chasing.h"
#include "story/player/ai/moveAgent.h"
#include "story/player/anim/PlayerAnimationC.h"
#include "story/player/anim/PlayerMecanimAnimationC.h"
#include "story/player/ball/BallCamera.h"
#include "story/player/ball/BallTransformation.h"
#include "story/player/ball/ChangeBallScript.h"
#include "story/player/ball/MoveBall.h"
#include "story/player/blast/ExplosionScript.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/carriers/BulletChildGetDamageC.h"
#include "story/player/carriers/BulletShotC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/carriers/CatchFireC.h"
#include "story/player/carriers/DamageAreaC.h"
#include "story/player/carriers/DestroyObjectC.h"
#include "story/player/carriers/GainEXPC.h"
#include "story/player/carriers/SpawnPetC.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/combat/SwitchAimModeC.h"
#include "story/player/flying/EnableFlyControls.h"
#include "story/player/flying/flying.h"
#include "story/player/flying/startBike.h"
#include "story/player/hud/DamagePopupC.h"
#include "story/player/hud/Health.h"
#include "story/player/hud/HealthBarC.h"
#include "story/player/hud/ShowEnemyHealthC.h"
#include "story/player/hud/ShowPower.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/items/CraftingDataC.h"
#include "story/player/items/InventoryC.h"
#include "story/player/items/ItemDataC.h"
#include "story/player/camera/MinimapCameraC.h"
#include "story/player/camera/MinimapOnOffC.h"
#include "story/player/movement/JoystickEvent.h"
#include "story/player/movement/PlayerInputControllerC.h"
#include "story/player/saves/QuestStatC.h"
#include "story/player/rig/CaptainDeathColor.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/DeathBodyColor.h"
#include "story/player/rig/Ikscript.h"
#include "story/player/stats/SkillWindowC.h"
#include "story/player/stats/StatusC.h"
#include "story/player/vehicle/ActiveOnAwake.h"
#include "story/player/vehicle/CamerAngels.h"
#include "story/player/vehicle/CarControlPanel.h"
#include "story/player/vehicle/VehicleCamera.h"
#include "story/player/world/CharacterDataC.h"
#include "story/player/world/DontDestroyOnloadC.h"
#include "story/player/world/LockMouseC.h"
#include "story/player/world/RotateObjectC.h"
#include "story/player/world/SkillDataC.h"
#include "story/player/world/SpawnPlayerC.h"
#include "story/player/world/TeleporterC.h"
#include "story/player/world/UpDownObjectC.h"
#include "story/player/zones/CountChild.h"
#include "story/player/zones/DeadBodyDestroy.h"
#include "story/player/zones/DetectBearDamage.h"
#include "story/player/zones/DetectDistance.h"
#include "story/player/zones/DetectPlayer.h"
#include "story/player/PlayerTypes.h"


namespace story {

// Bases are left out on purpose of use: LevelDriver has pure virtual methods, so no object of
// exactly that type can exist, and StoryEnemyAI serves here as the base of AIsetC and
// AIsetC_ForBigEnemy, which are added themselves.
void registerPlayerTypes(engine::TypeRegistry& types) {
  // stats and HUD
  types.add<StatusC>().add<InventoryC>().add<QuestStatC>().add<SkillWindowC>();
  // The walkers depend on dogsactive: chasing looks for one in the world at Start and reads the
  // player from its germanshepherds field. Without it, chasing's Update returns early and the
  // walker gets no destination.
  types.add<DamagePopupC>().add<ShowEnemyHealthC>().add<dogsactive>();
  // rig and camera
  types.add<ChangePlayer>().add<DeathBodyColor>().add<CaptainDeathColor>().add<Ikscript>();
  types.add<ARPGcameraC>();
  // Other components look AIsetC up by its exact class: MonsterSkillC hands its skills to it, and
  // chasing reads its followState. AIsetC_ForBigEnemy is a sibling and not a subclass, so it does
  // not answer those lookups. AIfriendC is the controller that the DropFood scene switches on for
  // the cat.
  types.add<AIsetC>().add<AIsetC_ForBigEnemy>().add<AIfriendC>().add<chasing>().add<moveAgent>();
  types.add<HealthBarC>().add<Health>().add<ShowPower>();
  // damage carriers
  types.add<BulletStatusC>().add<BulletShotC>().add<BulletChildGetDamageC>().add<CatchFireC>();
  // SpawnPetC belongs with AIfriendC above: the pet learns its master through the PetFollower
  // interface, which AIfriendC implements in followMaster.
  types.add<DamageAreaC>().add<DestroyObjectC>().add<SpawnPetC>().add<GainEXPC>();
  // flight and the bike intro
  types.add<flying>().add<EnableFlyControls>().add<startBike>();
  // item and recipe records
  types.add<ItemDataC>().add<CraftingDataC>();
  // movement, animation and attacks
  types.add<PlayerInputControllerC>().add<JoystickEvent>().add<PlayerAnimationC>().add<PlayerMecanimAnimationC>();
  types.add<AttackTriggerC>().add<SwitchAimModeC>().add<MinimapCameraC>().add<MinimapOnOffC>();
  // enemy zones
  types.add<DetectPlayer>().add<DetectDistance>().add<CountChild>().add<DetectBearDamage>().add<DeadBodyDestroy>();
  // ball mode
  types.add<BallTransformation>().add<MoveBall>().add<BallCamera>().add<ChangeBallScript>();
  // driving: the car camera and settings
  types.add<VehicleCamera>().add<CarControlPanel>().add<ActiveOnAwake>().add<CamerAngels>();
  // the area blast
  types.add<ExplosionScript>();
  // world props, spawning and teleports
  types.add<RotateObjectC>().add<UpDownObjectC>().add<LockMouseC>();
  types.add<SpawnPlayerC>().add<TeleporterC>().add<DontDestroyOnloadC>();
  // skill and character records
  types.add<SkillDataC>().add<CharacterDataC>();
  // monster skills and respawns
  types.add<MonsterSkillC>().add<RespawnMonsterC>();
}

}  // namespace story
