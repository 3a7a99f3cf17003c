/*
 * Ties three menu buttons to three different ad calls of one AdsManager, which Start looks up
 * once; with no manager found, a press does nothing.
 */
#include "story/levels/menus/MainMenuAds.h"

#include "platform/core/World.h"

using namespace engine;

namespace story {

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
  t.op("play", &MainMenu::play).op("restRT", &MainMenu::restRT).op("Exit", &MainMenu::Exit);
}

void MainMenu::Start() { AdsObj = Ref<AdsManager>(world().findObjectOfType<AdsManager>()); }

void MainMenu::play() {
  if (AdsObj) AdsObj->ShowPreloadedInterstitial();
}

void MainMenu::restRT() {
  if (AdsObj) AdsObj->ShowVideoOrLoadedInterstitial();
}

void MainMenu::Exit() {
  if (AdsObj) AdsObj->ShowCachedInterstitial();
}

}  // namespace story
