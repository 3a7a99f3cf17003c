#pragma once
// The level's rewarded video, on the level driver's object: a finished video moves the
// player on to the next quest through the driver's startNext, any other result plays the same quest again through "Loading". The reward is
// given once per visit of the level: a second finished video before the load takes
// effect adds nothing.
//
// On an Android phone it sets up its own networks when it starts: the video network with
// the ad setting Video "rewardedGameId", the banner network with Banner "sdkKey" and this
// object as the receiver of its callbacks.
#include <string>

#include "platform/core/Component.h"
#include "platform/packages/Ads.h"

namespace story {

class watchvideo : public engine::Component {
 public:
  static constexpr const char* kTypeName = "watchvideo";
  static constexpr const char* kPlacement = "rewardedVideo";
  static void Describe(engine::TypeBuilder<watchvideo>& t);

  void Start() override;

  void watchVideo();
  void ShowAd(const std::string& zone);
  void AdCallbackhanler(engine::AdResult result);
  void ifVideoWatched();
  void ifVideoNotWatched();

 private:
  bool rewarded_ = false;
};

}  // namespace story
