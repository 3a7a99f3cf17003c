#include "story/levels/ads/AdsManager.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

namespace {
// Where the banner network's ad sits before it is put in place.
constexpr Vec2 kBannerParked{-10000, -40000};

void say(World& world, const char* line) { world.console().log(line); }
}  // namespace

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
  // Publishes the operations under text names. The names are separate from the C++ identifiers, so
  // renaming a method leaves its published name as it was.
  t.op("ShowBannerAd", &AdsManager::ShowBannerAd)
      .op("ShowPreloadedInterstitial", &AdsManager::ShowPreloadedInterstitial)
      .op("ShowVideoOrPreloadedInterstitial", &AdsManager::ShowVideoOrPreloadedInterstitial)
      .op("ShowVideoOrLoadedInterstitial", &AdsManager::ShowVideoOrLoadedInterstitial)
      .op("ShowCachedInterstitial", &AdsManager::ShowCachedInterstitial)
      .op("ShowLoadedInterstitial", &AdsManager::ShowLoadedInterstitial)
      .op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .op("RequestBanner", &AdsManager::RequestBanner)
      .op("RequestInterstitial", &AdsManager::RequestInterstitial);
}

void AdsManager::Fields(FieldVisitor& v) { v.field("childDirected", childDirected); }

Ads& AdsManager::ads() const { return Ads::of(world()); }

void AdsManager::Awake() {
  ads().bannerInitialize(ads().id(AdRole::Banner, "sdkKey"));
  ads().preloadInterstitial();
}

void AdsManager::Start() {
  ads().setBannerPosition(kBannerParked.x, kBannerParked.y);
  // The later position wins, so the banner ends up at 0, 0 and not at the parked place.
  ads().setBannerPosition(0, 0);
  ads().videoInitialize(ads().id(AdRole::Video, "gameId"));
  ads().cacheInterstitial();
  ads().setPauseOnBackground(true);
  ads().requestInitialize(ads().id(AdRole::Request, "interstitialUnitId"));
  // Comes after requestInitialize, so the first interstitial is requested from a source that has
  // been set up.
  RequestInterstitial();
}

// The views die with the object that asked for them; the network would otherwise keep
// one pair per visit of a scene.
void AdsManager::OnDestroy() {
  if (bannerView_) ads().destroyView(bannerView_);
  if (interstitial_) ads().destroyView(interstitial_);
  // Zeroed so that neither handle still refers to a destroyed view.
  bannerView_ = interstitial_ = 0;
}

void AdsManager::ShowBannerAd() { ads().showBanner(); }

void AdsManager::ShowPreloadedInterstitial() {
  if (ads().isInterstitialPreloaded()) ads().showPreloadedInterstitial();
}

// The video has priority and the interstitial is the fallback. If neither is ready nothing is
// shown and nothing is logged.
void AdsManager::ShowVideoOrPreloadedInterstitial() {
  if (ads().videoIsReady())
    ads().showVideo();
  else if (ads().isInterstitialPreloaded())
    ads().showPreloadedInterstitial();
}

void AdsManager::ShowVideoOrLoadedInterstitial() {
  if (ads().videoIsReady())
    ads().showVideo();
  else
    ShowLoadedInterstitial();
}

void AdsManager::ShowCachedInterstitial() { ads().showCachedInterstitial(); }

// Stays silent when the view has not loaded, while ShowInterstitial logs that case. Neither starts
// a new request.
void AdsManager::ShowLoadedInterstitial() {
  if (ads().isViewLoaded(interstitial_)) ads().showView(interstitial_);
}

void AdsManager::ShowInterstitial() {
  if (ads().isViewLoaded(interstitial_))
    ads().showView(interstitial_);
  else
    say(world(), "Interstitial is not ready yet");
}

void AdsManager::RequestBanner() {
  // The old view goes first, because its handle is overwritten on the next line and could not be
  // released afterwards.
  if (bannerView_) ads().destroyView(bannerView_);
  bannerView_ = ads().createBannerView(ads().id(AdRole::Request, "bannerUnitId"), BannerPosition::Top);
  if (!bannerView_) return;
  World& w = world();
  // The events are attached before loadView, so the result of the load cannot arrive without a
  // handler. The callbacks capture the World and not this object, since logging is all they do.
  ads().setViewEvents(bannerView_, *this,
                      {[&w] { say(w, "HandleAdLoaded event received"); },
                       [&w](const std::string& message) {
                         w.console().log("HandleFailedToReceiveAd event received with message: " + message);
                       },
                       [&w] { say(w, "HandleAdOpened event received"); },
                       [&w] { say(w, "HandleAdClosed event received"); },
                       [&w] { say(w, "HandleAdLeftApplication event received"); }});
  ads().loadView(bannerView_, CreateAdRequest());
}

// Follows the same order as RequestBanner: destroy, create, attach events, load. If no view is
// created the handle stays 0 and the method stops there.
void AdsManager::RequestInterstitial() {
  if (interstitial_) ads().destroyView(interstitial_);
  interstitial_ = ads().createInterstitialView(ads().id(AdRole::Request, "interstitialUnitId"));
  if (!interstitial_) return;
  World& w = world();
  ads().setViewEvents(interstitial_, *this,
                      {[&w] { say(w, "HandleInterstitialLoaded event received"); },
                       [&w](const std::string& message) {
                         w.console().log("HandleInterstitialFailedToLoad event received with message: " + message);
                       },
                       [&w] { say(w, "HandleInterstitialOpened event received"); },
                       [&w] { say(w, "HandleInterstitialClosed event received"); },
                       [&w] { say(w, "HandleInterstitialLeftApplication event received"); }});
  ads().loadView(interstitial_, CreateAdRequest());
}

// No gender or birthday: the game knows neither of its player.
AdRequest AdsManager::CreateAdRequest() const {
  AdRequest request;
  request.testDevices = {"SIMULATOR"};
  // The configured device joins the simulator entry only if an id is set, so the list holds one or
  // two entries.
  if (std::string device = ads().id(AdRole::Request, "testDevice"); !device.empty())
    request.testDevices.push_back(std::move(device));
  request.keywords = {"game"};
  // Copied into each request as it is built, so a changed setting takes effect with the next
  // request and not for a view already loading.
  request.childDirected = childDirected;
  request.extras["color_bg"] = "9B30FF";
  return request;
}

}  // namespace story
