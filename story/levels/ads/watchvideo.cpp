#include "story/levels/ads/watchvideo.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "story/levels/ads/RewardedVideo.h"
#include "story/levels/driver/QuestManager.h"

using namespace engine;

namespace story {

namespace {
constexpr const char* kLoadingScene = "Loading";
}  // namespace

void watchvideo::Describe(TypeBuilder<watchvideo>& t) {
  t.op("watchVideo", &watchvideo::watchVideo)
      .op("ShowAd", &watchvideo::ShowAd)
      .op("ifVideoWatched", &watchvideo::ifVideoWatched)
      .op("ifVideoNotWatched", &watchvideo::ifVideoNotWatched);
}

void watchvideo::Start() {
  const AppServices& app = AppServices::of(world());
  if (app.platform() != Platform::Android) return;
  Ads& ads = Ads::of(world());
  ads.videoInitialize(ads.id(AdRole::Video, "rewardedGameId"));
  ads.bannerInitialize(ads.id(AdRole::Banner, "sdkKey"));
  ads.setCallbackReceiver(gameObject().name());
  ads.preloadInterstitial();
}

void watchvideo::watchVideo() { ShowAd(kPlacement); }

void watchvideo::ShowAd(const std::string& zone) {
  // The lambda holds a bare this; passing the component as the asker as well is what ties the
  // callback to its lifetime.
  showRewardedVideo(*this, zone, [this](AdResult result) { AdCallbackhanler(result); });
}

void watchvideo::AdCallbackhanler(AdResult result) {
  deliverVideoResult(world(), result, {[this] { ifVideoWatched(); }, [this] { ifVideoNotWatched(); }});
}

void watchvideo::ifVideoWatched() {
  if (rewarded_) return;
  QuestManager* driver = getComponent<QuestManager>();
  if (!driver) {
    world().console().log("No level driver on \"" + gameObject().name() + "\": the video's reward is skipped");
    return;
  }
  rewarded_ = true;
  driver->startNext();
}

void watchvideo::ifVideoNotWatched() { world().system<SceneManager>().loadScene(kLoadingScene); }

}  // namespace story
