// The ad object's fall-backs: each show operation shows at most one ad, chosen by the
// networks' readiness at the moment of the call; its start-up and its ad requests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "story/levels/ads/AdsManager.h"

using namespace engine;
using namespace story;

namespace {

// Runs the ad object against simulated networks and judges it by the calls they record, the views
// they hold and the console. AdsWorld sets the readiness, creates the manager and steps once, so a
// test begins after the start-up calls have been recorded. Tests that look at one operation alone
// must clear that record first. The four flags stand for the networks in the order video, banner,
// request, cached, and the case table fills them by position, so reordering them would silently
// change the cases.
struct Readiness {
  bool video, banner, request, cached;
};

// A world whose networks are ready as told, with an ad object that has started.
struct AdsWorld {
  // Readiness is set before the manager exists, because start-up already preloads and requests
  // ads. The step then lets the component wake and start; without it the tests would meet a
  // manager that has set nothing up.
  explicit AdsWorld(Readiness r = {true, true, true, true}) {
    Ads& a = Ads::of(world);
    a.settings(AdRole::Video).ready = r.video;
    a.settings(AdRole::Banner).ready = r.banner;
    a.settings(AdRole::Request).ready = r.request;
    a.settings(AdRole::CachedInterstitial).ready = r.cached;
    manager = world.createObject("AdsObject").addComponent<AdsManager>();
    world.step();
  }
  Ads& ads() { return Ads::of(world); }
  // Filters the record down to calls that put an ad on screen, leaving out requests, set-up and
  // failed attempts. It covers the time since the last clearCalls, start-up included.
  std::vector<AdCall> shown() {
    std::vector<AdCall> out;
    for (const AdCall& c : ads().calls())
      if (c.shown) out.push_back(c);
    return out;
  }
  World world;
  AdsManager* manager = nullptr;
};

struct FallbackCase {
  const char* operation;
  Readiness ready;
  std::optional<AdRole> role;  // the network whose ad shows; none: nothing shows
  // Compared only when a role is given; the rows that expect no ad leave it empty.
  const char* call;
};

// The rows leave other networks ready on purpose, to prove what a chain does not use. For example,
// ShowPreloadedInterstitial with only the banner network unready shows nothing, though three
// others could. With just the video unready, ShowVideoOrPreloadedInterstitial moves on to the
// banner network's interstitial, while ShowVideoOrLoadedInterstitial moves on to the request
// network's view.
TEST(AdsManagerTest, EachShowOperationShowsAtMostTheFirstReadyAdOfItsChain) {
  const FallbackCase cases[] = {
      {"ShowPreloadedInterstitial", {true, true, true, true}, AdRole::Banner, "showInterstitial"},
      {"ShowPreloadedInterstitial", {true, false, true, true}, std::nullopt, ""},
      {"ShowVideoOrPreloadedInterstitial", {true, true, true, true}, AdRole::Video, "showVideo"},
      {"ShowVideoOrPreloadedInterstitial", {false, true, true, true}, AdRole::Banner, "showInterstitial"},
      {"ShowVideoOrPreloadedInterstitial", {false, false, true, true}, std::nullopt, ""},
      {"ShowVideoOrLoadedInterstitial", {true, true, true, true}, AdRole::Video, "showVideo"},
      {"ShowVideoOrLoadedInterstitial", {false, true, true, true}, AdRole::Request, "showView"},
      // The banner network's interstitial is not on this chain.
      {"ShowVideoOrLoadedInterstitial", {false, true, false, true}, std::nullopt, ""},
      {"ShowCachedInterstitial", {false, false, false, true}, AdRole::CachedInterstitial, "showInterstitial"},
      {"ShowCachedInterstitial", {true, true, true, false}, std::nullopt, ""},
      {"ShowLoadedInterstitial", {false, false, true, false}, AdRole::Request, "showView"},
      {"ShowLoadedInterstitial", {true, true, false, true}, std::nullopt, ""},
      {"ShowInterstitial", {false, false, true, false}, AdRole::Request, "showView"},
      {"ShowBannerAd", {false, true, false, false}, AdRole::Banner, "showBanner"},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " video " + std::to_string(c.ready.video) + " banner " +
                 std::to_string(c.ready.banner) + " request " + std::to_string(c.ready.request) + " cached " +
                 std::to_string(c.ready.cached));
    AdsWorld w(c.ready);
    // Drops the calls made at start-up, so the record holds what this one operation caused.
    w.ads().clearCalls();
    // Sent by name, so a row also fails if the operation is not registered under that name.
    w.manager->gameObject().sendMessage(c.operation);
    const std::vector<AdCall> shown = w.shown();
    if (!c.role) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // Must be an ASSERT: with an empty list the next two lines would read past its end. It leaves
    // the whole test, so later rows do not run after such a failure.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].role, *c.role);
    EXPECT_EQ(shown[0].call, c.call);
  }
}

TEST(AdsManagerTest, ShowInterstitialSaysWhenNothingIsLoaded) {
  AdsWorld w({true, true, false, true});
  w.manager->ShowInterstitial();
  // Both calls find nothing loaded, yet the line is expected once in total, so this operation has
  // to stay silent where ShowInterstitial speaks.
  w.manager->ShowLoadedInterstitial();
  EXPECT_EQ(w.world.console().count("Interstitial is not ready yet"), 1);
}

// Showing uses the loaded view up. The count is a running total: the first show makes it 1, the
// second adds nothing, and after a new request the third makes it 2. No step lies between request
// and show, so loading completes within the request.
TEST(AdsManagerTest, ALoadedInterstitialShowsOnceUntilRequestedAgain) {
  AdsWorld w;
  w.manager->ShowLoadedInterstitial();
  w.manager->ShowLoadedInterstitial();
  EXPECT_EQ(w.ads().shownCount(AdRole::Request, "showView"), 1);
  w.manager->RequestInterstitial();
  w.manager->ShowLoadedInterstitial();
  EXPECT_EQ(w.ads().shownCount(AdRole::Request, "showView"), 2);
  EXPECT_TRUE(w.world.console().contains("HandleInterstitialOpened event received"));
  EXPECT_TRUE(w.world.console().contains("HandleInterstitialClosed event received"));
}

TEST(AdsManagerTest, SetsTheNetworksUpInOrderWhenItWakesAndStarts) {
  AdsWorld w;
  std::vector<std::string> calls;
  // The role goes in front because networks share call names; "initialize" alone would not tell
  // which one was set up.
  for (const AdCall& c : w.ads().calls()) calls.push_back(std::string(adRoleName(c.role)) + " " + c.call);
  // Compares the whole list, so a missing, extra or moved call fails. Each network is initialized
  // before it is asked for an ad, and the pause setting comes before the request network's
  // initialization.
  EXPECT_EQ(calls, (std::vector<std::string>{"Banner initialize", "Banner preloadInterstitial",
                                             "Banner setBannerPosition", "Banner setBannerPosition",
                                             "Video initialize", "CachedInterstitial cacheInterstitial",
                                             "Request setPauseOnBackground", "Request initialize",
                                             "Request createInterstitialView", "Request loadView"}));
  EXPECT_EQ(w.ads().bannerPosition(), Vec2(0, 0));
  EXPECT_TRUE(w.ads().pauseOnBackground());
  EXPECT_TRUE(w.ads().isViewLoaded(w.manager->interstitial()));
  EXPECT_TRUE(w.world.console().contains("HandleInterstitialLoaded event received"));
}

TEST(AdsManagerTest, TheAdRequestCarriesNoDemographicsAndTheChildDirectedSetting) {
  for (bool childDirected : {false, true}) {
    SCOPED_TRACE(childDirected);
    AdsWorld w;
    // Applied after start-up, as is childDirected below, so both must be read when the request is
    // built and not remembered from the start.
    w.ads().applySetting("Request.id.testDevice", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    w.manager->childDirected = childDirected;
    const AdRequest request = w.manager->CreateAdRequest();
    EXPECT_EQ(request.gender, AdRequest::Gender::Unknown);
    EXPECT_EQ(request.birthYear, 0);
    EXPECT_EQ(request.birthMonth, 0);
    EXPECT_EQ(request.birthDay, 0);
    EXPECT_EQ(request.childDirected, childDirected);
    EXPECT_EQ(request.testDevices,
              (std::vector<std::string>{"SIMULATOR", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request.extras.at("color_bg"), "9B30FF");
  }
}

TEST(AdsManagerTest, KeysAndIdsAreNeverLogged) {
  World world;
  Ads& ads = Ads::of(world);
  const std::vector<std::pair<std::string, std::string>> ids = {
      {"Banner.id.sdkKey", "k3y-SECRET_banner"},       {"Video.id.gameId", "7654321"},
      {"Request.id.interstitialUnitId", "unit-inter"}, {"Request.id.bannerUnitId", "unit-banner"},
      {"Request.id.testDevice", "device-uuid"}};
  // Asserted because a misspelt setting name would leave the value unused, and the search for it
  // in the console would then pass without proving anything.
  for (const auto& [name, value] : ids) ASSERT_TRUE(ads.applySetting(name, value));
  ads.settings(AdRole::Request).ready = false;  // the failure callbacks log a message too
  auto* manager = world.createObject("AdsObject").addComponent<AdsManager>();
  world.step();
  manager->RequestBanner();
  manager->ShowInterstitial();
  // Proves that the failure callbacks did log before the lines are searched, so a silent console
  // cannot pass the test.
  ASSERT_TRUE(world.console().contains("HandleFailedToReceiveAd event received with message: No fill"));
  // Searches for the value inside lines, so an id embedded in a longer message is caught too.
  for (const auto& [name, value] : ids) EXPECT_EQ(world.console().countContaining(value), 0) << name;
}

TEST(AdsManagerTest, ANewRequestReplacesThePreviousViewAndTheViewsGoWithTheObject) {
  AdsWorld w;
  w.manager->RequestBanner();
  // The ids are kept as plain values, since the manager holds only its current views and the next
  // request replaces them.
  const AdViewId firstBanner = w.manager->bannerView();
  const AdViewId firstInterstitial = w.manager->interstitial();
  w.manager->RequestBanner();
  w.manager->RequestInterstitial();
  EXPECT_FALSE(w.ads().viewExists(firstBanner));
  EXPECT_FALSE(w.ads().viewExists(firstInterstitial));
  EXPECT_TRUE(w.world.console().contains("HandleAdLoaded event received"));

  // Read before the object is destroyed, because the manager pointer must not be used after the
  // step that removes it.
  const AdViewId banner = w.manager->bannerView();
  const AdViewId interstitial = w.manager->interstitial();
  w.world.destroy(w.manager->gameObject());
  w.world.step();
  EXPECT_FALSE(w.ads().viewExists(banner));
  EXPECT_FALSE(w.ads().viewExists(interstitial));
}

}  // namespace
