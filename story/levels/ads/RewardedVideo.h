#pragma once
// The rewarded-video rule that the level's skip and the character selection share: what a
// result means, and what stands in when the video network has nothing ready.
//
// Asked for a video while the video network is not ready, the banner network's preloaded
// interstitial is shown instead and counts as a finished video at once; with neither ready
// nothing happens. A finished video is watched; a skipped one writes "Ad Skipped" and a
// failed one "Ad failed", and both are not watched.
#include <functional>
#include <string_view>

#include "platform/packages/Ads.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace story {

struct RewardHandlers {
  std::function<void()> watched;
  std::function<void()> notWatched;
};

void deliverVideoResult(engine::World& world, engine::AdResult result, const RewardHandlers& handlers);

// The result reaches onResult while `asker` lives. False when no ad could be shown.
bool showRewardedVideo(engine::Component& asker, std::string_view placement,
                       std::function<void(engine::AdResult)> onResult);

}  // namespace story
