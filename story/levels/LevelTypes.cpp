#include "story/levels/LevelTypes.h"

#include "story/levels/cutscenes/CelebrationScript.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/cutscenes/EnemyCutScene.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/levels/progress/CLManager.h"
#include "story/levels/progress/CLProgress.h"
#include "story/levels/progress/LevelSelectLog.h"
#include "story/levels/quests/Quests.h"
#include "story/levels/quests/Tutorials.h"

namespace story {

void registerLevelTypes(engine::TypeRegistry& types) {
  types.add<Quests>().add<Tutorials>();
  types.add<CLProgress>().add<CLManager>().add<LevelSelectLog>();
  types.add<CutsceneManager>().add<EnemyCutScene>().add<Fadeinout>().add<CelebrationScript>();
}

}  // namespace story
