#include "story/levels/ads/RewardedVideo.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void deliverVideoResult(World& world, AdResult result, const RewardHandlers& handlers) {
  switch (result) {
    case AdResult::Finished:
      if (handlers.watched) handlers.watched();
      return;
    case AdResult::Skipped:
      world.console().log("Ad Skipped");
      break;
    case AdResult::Failed:
      world.console().log("Ad failed");
      break;
  }
  if (handlers.notWatched) handlers.notWatched();
}

bool showRewardedVideo(Component& asker, std::string_view placement, std::function<void(AdResult)> onResult) {
  Ads& ads = Ads::of(asker.world());
  if (ads.videoIsReady(placement)) {
    ads.showVideo(placement, asker, std::move(onResult));
    return true;
  }
  if (ads.isInterstitialPreloaded()) {
    ads.showPreloadedInterstitial();
    // Runs before this function returns, so the caller's handler is already done when it sees
    // true.
    if (onResult) onResult(AdResult::Finished);
    return true;
  }
  return false;
}

}  // namespace story
