// The level's rewarded video: what each result calls, the interstitial that stands in for a
// video that is not ready, and the reward given once per visit.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/PrefStore.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "story/levels/ads/watchvideo.h"
#include "story/levels/driver/QuestManager.h"

using namespace engine;
using namespace story;

namespace {

// A level scene with the driver object as the level has it, started, so its networks are
// set up, and a "Loading" scene to go to.
struct Level {
  explicit Level(bool withDriver = true) {
    scenes().addSceneText("Level", R"({"objects": [{"name": "InLevel"}]})");
    scenes().addSceneText("Loading", R"({"objects": [{"name": "InLoading"}]})");
    scenes().addSceneText("CrazyLevelScene", R"({"objects": [{"name": "InLevelSelect"}]})");
    scenes().loadSceneNow("Level", false);
    GameObject& o = world.createObject("QuestManager");
    // The driver moves on when told; its own set-up is not under test.
    if (withDriver) o.addComponent<QuestManager>()->setEnabled(false);
    video = o.addComponent<watchvideo>();
    world.step();
  }
  SceneManager& scenes() { return world.system<SceneManager>(); }
  Ads& ads() { return Ads::of(world); }
  // Each move on stores the next quest.
  int started() { return world.prefs().getInt("Quest"); }
  // The frame's scene request takes effect.
  std::string sceneAfterFrame() {
    world.step();
    return scenes().activeSceneName();
  }

  World world;
  watchvideo* video = nullptr;
};

TEST(WatchVideoTest, TheResultDecidesBetweenTheRewardAndPlayingTheQuestAgain) {
  struct Case {
    const char* result;
    int startNext;
    const char* scene;
    const char* line;  // empty: no line
  } cases[] = {{"Finished", 1, "CrazyLevelScene", ""}, {"Skipped", 0, "Loading", "Ad Skipped"}, {"Failed", 0, "Loading", "Ad failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Level l;
    ASSERT_TRUE(l.ads().applySetting("Video.result", c.result));
    l.video->gameObject().sendMessage("watchVideo");
    EXPECT_EQ(l.started(), c.startNext);
    EXPECT_EQ(l.sceneAfterFrame(), c.scene);
    EXPECT_EQ(l.ads().shownCount(AdRole::Banner, "showInterstitial"), 0);
    for (const char* line : {"Ad Skipped", "Ad failed"})
      EXPECT_EQ(l.world.console().count(line), std::string(line) == c.line ? 1 : 0) << line;
  }
}

TEST(WatchVideoTest, WithoutAVideoThePreloadedInterstitialGivesTheRewardAtOnce) {
  Level l;
  // Changed after the level has started, so the choice must be made from the readiness at the
  // press, not from what start-up saw.
  l.ads().settings(AdRole::Video).ready = false;
  l.video->watchVideo();
  EXPECT_EQ(l.ads().shownCount(AdRole::Banner, "showInterstitial"), 1);
  EXPECT_EQ(l.ads().shownCount(AdRole::Video, "showVideo"), 0);
  EXPECT_EQ(l.started(), 1);
}

TEST(WatchVideoTest, WithNeitherReadyTheButtonDoesNothing) {
  Level l;
  l.ads().settings(AdRole::Video).ready = false;
  l.ads().settings(AdRole::Banner).ready = false;
  l.ads().clearCalls();
  l.video->watchVideo();
  EXPECT_EQ(l.started(), 0);
  EXPECT_EQ(l.sceneAfterFrame(), "Level");
  // Calls may still be recorded, for instance a readiness query; what matters is that none of them
  // showed an ad.
  for (const AdCall& c : l.ads().calls()) EXPECT_FALSE(c.shown) << c.call;
}

TEST(WatchVideoTest, TheRewardIsGivenOncePerVisit) {
  Level l;
  l.video->watchVideo();
  l.video->watchVideo();
  // Calls the reward step directly as well, so the once-only rule must hold there and not just at
  // the button. Three attempts give one start.
  l.video->ifVideoWatched();
  EXPECT_EQ(l.started(), 1);
}

TEST(WatchVideoTest, WithoutADriverTheRewardIsSkippedWithALine) {
  Level l(false);
  l.video->watchVideo();
  EXPECT_TRUE(l.world.console().contains("No level driver on \"QuestManager\": the video's reward is skipped"));
  EXPECT_EQ(l.sceneAfterFrame(), "Level");
}

// Only Android gets the networks. On the other three platforms the video and the interstitial
// report not ready and no callback receiver is named.
TEST(WatchVideoTest, SetsItsNetworksUpOnAnAndroidPhoneOnly) {
  struct Case {
    Platform platform;
    bool setUp;
  } cases[] = {{Platform::Android, true}, {Platform::IPhone, false}, {Platform::Desktop, false}, {Platform::Editor, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    // Uses a bare world instead of Level, whose constructor already starts the component; here the
    // platform must be set before that happens.
    World w;
    AppServices::of(w).setPlatform(c.platform);
    w.createObject("QuestManager").addComponent<watchvideo>();
    w.step();
    EXPECT_EQ(Ads::of(w).videoIsReady(watchvideo::kPlacement), c.setUp);
    EXPECT_EQ(Ads::of(w).isInterstitialPreloaded(), c.setUp);
    EXPECT_EQ(Ads::of(w).callbackReceiver(), c.setUp ? "QuestManager" : "");
  }
}

}  // namespace
