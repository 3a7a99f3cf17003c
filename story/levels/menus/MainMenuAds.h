#pragma once
// The main menu's ad-only buttons (type "MainMenu"): each shows one ad through the scene's
// AdsManager, found when it starts; without one the buttons do nothing. Exit shows an ad
// and does not quit.
#include "platform/core/Component.h"
#include "story/levels/ads/AdsManager.h"

namespace story {

class MainMenu : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MainMenu";
  static void Describe(engine::TypeBuilder<MainMenu>& t);
  void Start() override;

  void play();
  void restRT();
  void Exit();

  engine::Ref<AdsManager> AdsObj;
};

}  // namespace story
