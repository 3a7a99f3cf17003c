#include "story/levels/LevelTypes.h"

#include "story/levels/ads/AdsManager.h"
#include "story/levels/ads/watchvideo.h"
#include "story/levels/menus/MainMenuAds.h"
#include "story/levels/menus/ProductSettings.h"
#include "story/levels/menus/loadinBarMainMenu.h"
#include "story/levels/menus/loadingscene.h"
#include "story/levels/menus/mainmenu.h"

namespace story {

void registerLevelTypes(engine::TypeRegistry& types) {
  types.add<AdsManager>().add<watchvideo>();
  types.add<mainmenu>().add<MainMenu>().add<loadinBarMainMenu>().add<loadingscene>().add<ProductSettings>();
}

}  // namespace story
