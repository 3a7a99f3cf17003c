#include "rpg/fighters/FighterTypes.h"

#include "rpg/fighters/carriers/BulletChildGetDamage.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/carriers/DamageArea.h"
#include "rpg/fighters/carriers/DestroyObject.h"
#include "rpg/fighters/carriers/MoveForward.h"
#include "rpg/fighters/hud/CombatLog.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/hud/HealthBar.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/hud/ShowTip.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/GainEXP.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

void registerFighterTypes(engine::TypeRegistry& types) {
  types.add<Status>().add<GainEXP>();
  types.add<BulletStatus>().add<BulletChildGetDamage>().add<MoveForward>().add<DestroyObject>().add<DamageArea>();
  types.add<DamagePopup>().add<HealthBar>().add<ShowEnemyHealth>().add<ShowTip>().add<CombatLog>();
  types.add<SkillWindow>();
}

}  // namespace rpg
