#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/FurtherInterstitial.h"

using namespace engine;

namespace {

// A bare component to pass as the asker. Its object matters more than its content: a result is
// dropped once that object is being destroyed.
class AdAsker : public Component {
 public:
  static constexpr const char* kTypeName = "AdAsker";
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() : asker(world.createObject("AdsManager").addComponent<AdAsker>()) {}
  Ads& ads() { return Ads::of(world); }
  // The result a rewarded placement reports, if any.
  std::optional<AdResult> rewarded() {
    // Captured by reference, so this helper relies on the callback running inside showVideo(). An
    // empty optional means that no callback came, which differs from a reported Failed.
    std::optional<AdResult> got;
    ads().showVideo("rewardedVideo", *asker, [&](AdResult r) { got = r; });
    return got;
  }

  // Has to stay above asker: members are initialised in declaration order, and asker is created
  // out of world.
  World world;
  AdAsker* asker;
};

TEST_F(AdsTest, RewardedVideoReportsTheResultOfItsSetting) {
  ads().videoInitialize(ads().id(AdRole::Video, "gameId"));
  struct Case {
    const char* setting;
    AdResult want;
    bool shown;
  } cases[] = {{"Finished", AdResult::Finished, true},
               {"Skipped", AdResult::Skipped, true},
               {"Failed", AdResult::Failed, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ads().applySetting("Video.result", c.setting));
    // Drops the initialise call and the previous case's entry, so the record holds exactly this
    // case's one call.
    ads().clearCalls();
    EXPECT_EQ(rewarded(), c.want) << c.setting;
    ASSERT_EQ(ads().calls().size(), 1u);
    EXPECT_EQ(ads().calls()[0].detail, "rewardedVideo");
    EXPECT_EQ(ads().calls()[0].shown, c.shown);
  }
  // Asked while not ready: a failure, never silence.
  ads().settings(AdRole::Video).videoResult = AdResult::Finished;
  ads().settings(AdRole::Video).ready = false;
  EXPECT_FALSE(ads().videoIsReady("rewardedVideo"));
  // Readiness wins over the configured result: Finished is set, yet the answer is Failed.
  EXPECT_EQ(rewarded(), AdResult::Failed);
}

TEST_F(AdsTest, ResultOfAVideoIsNotDeliveredToAnAskerBeingDestroyed) {
  ads().videoInitialize("");
  auto* gone = world.createObject("Gone").addComponent<AdAsker>();
  // Has to be the deferred destroy and not destroyImmediate, because gone is still dereferenced
  // below. The step at the end lets the destruction run its course.
  world.destroy(gone->gameObject());
  bool called = false;
  ads().showVideo("rewardedVideo", *gone, [&](AdResult) { called = true; });
  EXPECT_FALSE(called);
  world.step();
}

TEST_F(AdsTest, ReadinessSettingDecidesWhatEachNetworkShows) {
  ads().bannerInitialize("");
  ads().preloadInterstitial();
  ads().videoInitialize("");
  ads().cacheInterstitial();
  auto* further = world.createObject("Extra").addComponent<FurtherInterstitial>();
  // Makes one show call for each of seven placements. A refused call is recorded as well, with
  // shown false, so the count is seven in both rounds.
  const auto showAll = [&] {
    ads().clearCalls();
    ads().showBanner();
    ads().showPreloadedInterstitial();
    ads().showVideo();
    ads().showCachedInterstitial();
    ads().showSplash();
    ads().showAutoInterstitial();
    further->Show();
  };
  showAll();
  // Asserted before the loop, which would pass without checking anything on an empty record.
  ASSERT_EQ(ads().calls().size(), 7u);
  for (const auto& c : ads().calls()) EXPECT_TRUE(c.shown) << adRoleName(c.role) << " " << c.call;
  EXPECT_TRUE(ads().bannerShown());
  // Showing a preloaded interstitial does not use it up, unlike an interstitial view of the
  // request network.
  EXPECT_TRUE(ads().isInterstitialPreloaded());

  // The cast needs the roles to be numbered from 0 without gaps up to kAdRoleCount.
  for (int r = 0; r < kAdRoleCount; ++r) ads().settings(static_cast<AdRole>(r)).ready = false;
  showAll();
  ASSERT_EQ(ads().calls().size(), 7u);
  for (const auto& c : ads().calls()) EXPECT_FALSE(c.shown) << adRoleName(c.role) << " " << c.call;
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_FALSE(ads().isInterstitialPreloaded());
  EXPECT_FALSE(ads().videoIsReady());
}

TEST_F(AdsTest, NothingShowsBeforeItsNetworkIsSetUp) {
  ads().showBanner();
  ads().showPreloadedInterstitial();
  ads().showVideo();
  ads().showCachedInterstitial();
  EXPECT_EQ(ads().shownCount(AdRole::Banner, "showBanner"), 0);
  // The preloaded interstitial is counted under Banner, the cached one under its own role, both
  // with the call name showInterstitial. The role is what tells them apart.
  EXPECT_EQ(ads().shownCount(AdRole::Banner, "showInterstitial"), 0);
  EXPECT_EQ(ads().shownCount(AdRole::Video, "showVideo"), 0);
  EXPECT_EQ(ads().shownCount(AdRole::CachedInterstitial, "showInterstitial"), 0);
  EXPECT_FALSE(ads().isInterstitialPreloaded());
  EXPECT_FALSE(ads().videoIsReady());
  EXPECT_TRUE(world.console().contains("Banner ad network not initialised: showBanner skipped"));
}

TEST_F(AdsTest, ARoleWithoutANetworkLogsAndDoesNothing) {
  // Builds one setting name per role, for example "Banner.present", and switches that network off.
  for (int r = 0; r < kAdRoleCount; ++r)
    ASSERT_TRUE(ads().applySetting(std::string(adRoleName(static_cast<AdRole>(r))) + ".present", "false"));
  ads().bannerInitialize("");
  ads().showBanner();
  ads().videoInitialize("");
  bool called = false;
  ads().showVideo("rewardedVideo", *asker, [&](AdResult) { called = true; });
  ads().showCachedInterstitial();
  ads().requestInitialize("");
  // 0 is the id that stands for no view, and showView(0) below has to accept it without leaving a
  // record.
  EXPECT_EQ(ads().createInterstitialView(""), 0);
  ads().showView(0);
  ads().showSplash();
  ads().showFurtherInterstitial();
  // An absent network does not call back at all, whereas one that is present but not ready reports
  // Failed.
  EXPECT_FALSE(called);
  EXPECT_TRUE(ads().calls().empty());
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_TRUE(world.console().contains("No Banner ad network: showBanner skipped"));
  EXPECT_TRUE(world.console().contains("No Video ad network: showVideo skipped"));
  EXPECT_TRUE(world.console().contains("No Further ad network: showInterstitial skipped"));
}

TEST_F(AdsTest, RequestNetworkViewsLoadShowAndReportTheirEvents) {
  std::vector<std::string> events;
  // The callbacks go by position: loaded, failed with its message, opening, closed, left. Both
  // views write to the same events list, so it is cleared between the phases.
  const auto watch = [&](AdViewId view) {
    ads().setViewEvents(view, *asker,
                        {[&] { events.push_back("loaded"); },
                         [&](const std::string& m) { events.push_back("failed: " + m); },
                         [&] { events.push_back("opening"); }, [&] { events.push_back("closed"); },
                         [&] { events.push_back("left"); }});
  };
  ads().requestInitialize(ads().id(AdRole::Request, "interstitialUnitId"));
  AdViewId inter = ads().createInterstitialView("");
  ASSERT_NE(inter, 0);
  watch(inter);
  EXPECT_FALSE(ads().isViewLoaded(inter));
  ads().loadView(inter, AdRequest{});
  EXPECT_TRUE(ads().isViewLoaded(inter));
  ads().showView(inter);
  EXPECT_FALSE(ads().isViewLoaded(inter));  // an interstitial is used up
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

  events.clear();
  AdViewId banner = ads().createBannerView("", BannerPosition::Top);
  watch(banner);
  ads().loadView(banner, AdRequest{});
  ads().showView(banner);
  ads().tapView(banner);
  // Showing and tapping a banner yields no "closed", which the interstitial did report after its
  // show.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "left"}));

  events.clear();
  ads().settings(AdRole::Request).ready = false;
  // The interstitial was used up by its first show and needs a new load. With the network not
  // ready that load fails, and the show after it adds no event.
  ads().loadView(inter, AdRequest{});
  ads().showView(inter);
  EXPECT_EQ(events, (std::vector<std::string>{"failed: No fill"}));
  // One show of the interstitial and one of the banner; the attempt after the failed load is not
  // counted.
  EXPECT_EQ(ads().shownCount(AdRole::Request, "showView"), 2);

  ads().destroyView(inter);
  EXPECT_FALSE(ads().viewExists(inter));
  ads().loadView(inter, AdRequest{});
  EXPECT_TRUE(world.console().contains("No request ad view " + std::to_string(inter) + ": loadView skipped"));
  ads().destroyView(inter);  // twice is harmless
}

TEST_F(AdsTest, AViewDestroyedByItsOwnCallbackIsSafe) {
  ads().requestInitialize("");
  AdViewId view = ads().createInterstitialView("");
  // The loaded callback removes the view while loadView() is still working on it, so loadView()
  // must not rely on the view once the callback has returned. The other four callbacks are left
  // empty.
  ads().setViewEvents(view, *asker, {[&] { ads().destroyView(view); }, {}, {}, {}, {}});
  ads().loadView(view, AdRequest{});
  EXPECT_FALSE(ads().viewExists(view));
}

TEST_F(AdsTest, KeysAreSettingsThatNeverReachTheLog) {
  // A distinctive text, so that one search of the whole console at the end shows whether it was
  // logged anywhere.
  const std::string key = "k3y-that-must-stay-secret_0123456789";
  ASSERT_TRUE(ads().applySetting("Banner.id.sdkKey", key));
  EXPECT_EQ(ads().id(AdRole::Banner, "sdkKey"), key);
  EXPECT_EQ(ads().id(AdRole::Video, "gameId"), "");  // empty unless set
  ads().bannerInitialize(ads().id(AdRole::Banner, "sdkKey"));
  ads().showBanner();
  // A key given to the wrong setting is refused, and the message names the setting without
  // repeating the value.
  EXPECT_FALSE(ads().applySetting("Banner.ready", key));
  EXPECT_FALSE(ads().applySetting("Nowhere.ready", "true"));
  // Video accepts a result setting, Banner does not.
  EXPECT_FALSE(ads().applySetting("Banner.result", "Finished"));
  EXPECT_EQ(world.console().countContaining(key), 0);
  EXPECT_TRUE(world.console().contains("Bad value for ad setting Banner.ready"));
  EXPECT_TRUE(world.console().contains("Unknown ad setting: Nowhere.ready"));
}

TEST_F(AdsTest, CallsAreRecordedWithTheirFrame) {
  ads().bannerInitialize("");
  world.runFrames(3);
  ads().showBanner();
  ads().hideBanner();
  ASSERT_EQ(ads().calls().size(), 3u);
  // Entry 0 is the initialise call, made before any frame ran. Three frames later showBanner is
  // entry 1 with frame 3, and hideBanner is the third entry.
  EXPECT_EQ(ads().calls()[0].frame, 0);
  EXPECT_EQ(ads().calls()[1].call, "showBanner");
  EXPECT_EQ(ads().calls()[1].frame, 3);
  EXPECT_FALSE(ads().bannerShown());
}

}  // namespace
