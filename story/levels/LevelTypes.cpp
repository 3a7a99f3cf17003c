#include "story/levels/LevelTypes.h"

#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/ads/AdsManager.h"
#include "story/levels/ads/watchvideo.h"
#include "story/levels/cutscenes/CelebrationScript.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/cutscenes/EnemyCutScene.h"
#include "story/levels/cutscenes/EnemyCutSceneZone.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/menus/MainMenuAds.h"
#include "story/levels/menus/ProductSettings.h"
#include "story/levels/menus/loadinBarMainMenu.h"
#include "story/levels/menus/loadingscene.h"
#include "story/levels/menus/mainmenu.h"
#include "story/levels/progress/CLManager.h"
#include "story/levels/progress/CLProgress.h"
#include "story/levels/progress/LevelLockMarks.h"
#include "story/levels/progress/LevelSelectLog.h"
#include "story/levels/quests/Quests.h"
#include "story/levels/quests/Tutorials.h"
#include "story/levels/menus/gameplay.h"
#include "story/levels/props/ActivateChest.h"
#include "story/levels/props/DetectBall.h"
#include "story/levels/props/GenerateRigidBody.h"
#include "story/levels/props/SuccessDetection.h"
#include "story/levels/props/arrow.h"
#include "story/levels/driver/GameManager.h"
#include "story/levels/triggers/PlayerCollider.h"
#include "story/levels/triggers/PlayercollideObjects.h"

namespace story {

void registerLevelTypes(engine::TypeRegistry& types) {
  types.add<Quests>().add<Tutorials>();
  types.add<CLProgress>().add<CLManager>().add<LevelSelectLog>().add<LevelLockMarks>();
  types.add<CutsceneManager>().add<EnemyCutScene>().add<EnemyCutSceneZone>().add<Fadeinout>().add<CelebrationScript>();
  types.add<AdsManager>().add<watchvideo>();
  types.add<mainmenu>().add<MainMenu>().add<loadinBarMainMenu>().add<loadingscene>().add<ProductSettings>();
  types.add<gameplay>();
  types.add<QuestManager>().add<UsefulFunctions>();
  types.add<PlayerCollider>().add<PlayercollideObjects>();
  types.add<arrow>().add<DetectBall>().add<SuccessDetection>().add<GenerateRigidBody>().add<ActivateChest>();
  types.add<GameManager>();
}

}  // namespace story
