/*
 * Runs typeOf once for each component type of the module; the results are dropped, since the calls
 * are made for their effect.
 */
#include "fighters/Registration.h"

#include "fighters/BulletChildGetDamage.h"
#include "fighters/BulletStatus.h"
#include "fighters/CombatLog.h"
#include "fighters/DamageArea.h"
#include "fighters/DamagePopup.h"
#include "fighters/DestroyObject.h"
#include "fighters/GainEXP.h"
#include "fighters/HealthBar.h"
#include "fighters/Inventory.h"
#include "fighters/MoveForward.h"
#include "fighters/QuestStat.h"
#include "fighters/ShowEnemyHealth.h"
#include "fighters/ShowTip.h"
#include "fighters/SkillWindow.h"
#include "fighters/Status.h"

namespace fighters {

// A new component type needs its include above and a line here before scene files can name it.
// Call this before loading a scene that uses these types.
void registerComponents() {
  engine::typeOf<Status>();
  engine::typeOf<BulletStatus>();
  engine::typeOf<BulletChildGetDamage>();
  engine::typeOf<MoveForward>();
  engine::typeOf<DestroyObject>();
  engine::typeOf<DamageArea>();
  engine::typeOf<GainEXP>();
  engine::typeOf<DamagePopup>();
  engine::typeOf<HealthBar>();
  engine::typeOf<ShowEnemyHealth>();
  engine::typeOf<ShowTip>();
  engine::typeOf<Inventory>();
  engine::typeOf<QuestStat>();
  engine::typeOf<SkillWindow>();
  engine::typeOf<CombatLog>();
}

}  // namespace fighters
