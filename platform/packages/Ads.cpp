#include "platform/packages/Ads.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// The order must match the AdRole enumerators: adRoleName() indexes this array by role, and
// applySetting() turns a position found here back into a settings_ index.
constexpr std::array<const char*, kAdRoleCount> kRoleNames{"Banner", "Video", "CachedInterstitial",
                                                           "Request", "Splash", "Further"};
constexpr const char* kNoFill = "No fill";

// Text that is not recognised leaves out untouched, so a bad value keeps the previous setting.
bool parseBool(std::string_view text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}
}  // namespace

const char* adRoleName(AdRole role) { return kRoleNames[static_cast<std::size_t>(role)]; }

std::string Ads::id(AdRole role, std::string_view name) const {
  const auto& ids = settings(role).ids;
  auto it = ids.find(name);
  return it == ids.end() ? std::string() : it->second;
}

// Splits at the first dot only: "Video.id.main" gives the role "Video" and the field "id.main",
// which stores its value under the key "main".
bool Ads::applySetting(std::string_view name, std::string_view value) {
  const std::size_t dot = name.find('.');
  const std::string_view roleName = name.substr(0, dot);
  const auto role = std::find(kRoleNames.begin(), kRoleNames.end(), roleName);
  // Without a dot, substr() returns the whole name, so a bare "Banner" would match a role; the
  // npos test is what rejects it.
  if (dot == std::string_view::npos || role == kRoleNames.end()) {
    world_.console().log("Unknown ad setting: " + std::string(name));
    return false;
  }
  AdNetworkSettings& s = settings_[static_cast<std::size_t>(role - kRoleNames.begin())];
  const std::string_view field = name.substr(dot + 1);
  bool ok = false;
  if (field == "present") {
    ok = parseBool(value, s.present);
  } else if (field == "ready") {
    ok = parseBool(value, s.ready);
  } else if (field == "result" && *role == kRoleNames[index(AdRole::Video)]) {
    ok = true;
    if (value == "Finished")
      s.videoResult = AdResult::Finished;
    else if (value == "Skipped")
      s.videoResult = AdResult::Skipped;
    else if (value == "Failed")
      s.videoResult = AdResult::Failed;
    else
      ok = false;
  } else if (field.starts_with("id.") && field.size() > 3) {
    s.ids[std::string(field.substr(3))] = std::string(value);
    return true;
  } else {
    world_.console().log("Unknown ad setting: " + std::string(name));
    return false;
  }
  // The value is not echoed: a mistyped key could land here.
  if (!ok) world_.console().log("Bad value for ad setting " + std::string(name));
  return ok;
}

bool Ads::reach(AdRole role, std::string_view call) {
  if (settings(role).present) return true;
  world_.console().log(std::string("No ") + adRoleName(role) + " ad network: " + std::string(call) + " skipped");
  return false;
}

// Only the banner, video and request roles have a call that sets this flag. Using this check for
// another role would make its calls skip every time.
bool Ads::initialised(AdRole role, std::string_view call) {
  if (initialised_[index(role)]) return true;
  world_.console().log(std::string(adRoleName(role)) + " ad network not initialised: " + std::string(call) +
                       " skipped");
  return false;
}

// Stamps the entry with the current frame. The strings are copied, so callers may pass
// temporaries.
void Ads::record(AdRole role, std::string_view call, bool shown, std::string_view detail) {
  calls_.push_back({role, std::string(call), world_.time().frameCount(), shown, std::string(detail)});
}

int Ads::shownCount(AdRole role, std::string_view call) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) {
    return c.role == role && c.call == call && c.shown;
  }));
}

// ---- banner network ----

// The simulated networks take any key or id; none is kept or logged.
void Ads::bannerInitialize(std::string_view /*sdkKey*/) {
  if (!reach(AdRole::Banner, "initialize")) return;
  initialised_[index(AdRole::Banner)] = true;
  record(AdRole::Banner, "initialize", false);
}

void Ads::setBannerPosition(float x, float y) {
  if (!reach(AdRole::Banner, "setBannerPosition")) return;
  bannerPosition_ = {x, y};
  record(AdRole::Banner, "setBannerPosition", false);
}

void Ads::showBanner() {
  if (!reach(AdRole::Banner, "showBanner") || !initialised(AdRole::Banner, "showBanner")) return;
  // Overwrites the state rather than only raising it: a show while the network has no ad also
  // clears a banner that was up.
  bannerShown_ = ready(AdRole::Banner);
  record(AdRole::Banner, "showBanner", bannerShown_);
}

void Ads::hideBanner() {
  if (!reach(AdRole::Banner, "hideBanner")) return;
  bannerShown_ = false;
  record(AdRole::Banner, "hideBanner", false);
}

void Ads::preloadInterstitial() {
  if (!reach(AdRole::Banner, "preloadInterstitial") || !initialised(AdRole::Banner, "preloadInterstitial")) return;
  interstitialPreloaded_ = true;
  record(AdRole::Banner, "preloadInterstitial", false);
}

// Readiness is read afresh, so switching the ready setting off after a preload makes this false
// again.
bool Ads::isInterstitialPreloaded() const {
  return settings(AdRole::Banner).present && initialised_[index(AdRole::Banner)] && interstitialPreloaded_ &&
         ready(AdRole::Banner);
}

void Ads::showPreloadedInterstitial() {
  if (!reach(AdRole::Banner, "showInterstitial")) return;
  // The attempt is recorded even when nothing appears. The recorded name is "showInterstitial",
  // not this method's name, and shownCount() has to be asked for that.
  record(AdRole::Banner, "showInterstitial", isInterstitialPreloaded());
}

void Ads::setCallbackReceiver(std::string objectName) {
  if (!reach(AdRole::Banner, "setCallbackReceiver")) return;
  callbackReceiver_ = std::move(objectName);
  record(AdRole::Banner, "setCallbackReceiver", false);
}

// ---- video network ----

void Ads::videoInitialize(std::string_view /*gameId*/) {
  if (!reach(AdRole::Video, "initialize")) return;
  initialised_[index(AdRole::Video)] = true;
  record(AdRole::Video, "initialize", false);
}

// Every placement of the simulated network is ready alike.
bool Ads::videoIsReady(std::string_view /*placement*/) const {
  // Unlike reach(), this writes no console line when the network is missing, so polling it does
  // not fill the log.
  return settings(AdRole::Video).present && initialised_[index(AdRole::Video)] && ready(AdRole::Video);
}

void Ads::showVideo(std::string_view placement) {
  if (!reach(AdRole::Video, "showVideo") || !initialised(AdRole::Video, "showVideo")) return;
  record(AdRole::Video, "showVideo", ready(AdRole::Video), placement);
}

// The result arrives before this call returns. When the network is absent or not initialised,
// onResult is not called at all, so a caller must not wait for it.
void Ads::showVideo(std::string_view placement, Component& owner, std::function<void(AdResult)> onResult) {
  if (!reach(AdRole::Video, "showVideo") || !initialised(AdRole::Video, "showVideo")) return;
  // Asked while not ready, the network reports a failure rather than staying silent.
  const AdResult result = ready(AdRole::Video) ? settings(AdRole::Video).videoResult : AdResult::Failed;
  // A skipped video still counts as shown; only Failed does not. Recording comes before the
  // callback, so calls made from inside it are listed after this one.
  record(AdRole::Video, "showVideo", result != AdResult::Failed, placement);
  Ref<Component> asker(owner);
  if (onResult && asker && !asker->destroying()) onResult(result);
}

// ---- cached-interstitial network ----

void Ads::cacheInterstitial() {
  if (!reach(AdRole::CachedInterstitial, "cacheInterstitial")) return;
  interstitialCached_ = true;
  record(AdRole::CachedInterstitial, "cacheInterstitial", false);
}

void Ads::showCachedInterstitial() {
  if (!reach(AdRole::CachedInterstitial, "showInterstitial")) return;
  // Needs both an earlier cacheInterstitial() and a ready network; with either missing, the call
  // is recorded as not shown.
  record(AdRole::CachedInterstitial, "showInterstitial", interstitialCached_ && ready(AdRole::CachedInterstitial));
}

// ---- request network ----

void Ads::requestInitialize(std::string_view /*appId*/) {
  if (!reach(AdRole::Request, "initialize")) return;
  initialised_[index(AdRole::Request)] = true;
  record(AdRole::Request, "initialize", false);
}

void Ads::setPauseOnBackground(bool pause) {
  if (!reach(AdRole::Request, "setPauseOnBackground")) return;
  pauseOnBackground_ = pause;
  record(AdRole::Request, "setPauseOnBackground", false);
}

// Returns 0, the "none" id, when a gate refuses. Ids count up from 1 and are not reused: after
// view 1 is destroyed the next one is 2, so a stale id cannot reach a newer view.
AdViewId Ads::createView(std::string_view call, bool banner) {
  if (!reach(AdRole::Request, call) || !initialised(AdRole::Request, call)) return 0;
  const AdViewId id = nextView_++;
  views_[id].banner = banner;
  record(AdRole::Request, call, false);
  return id;
}

AdViewId Ads::createInterstitialView(std::string_view /*unitId*/) {
  return createView("createInterstitialView", false);
}

AdViewId Ads::createBannerView(std::string_view /*unitId*/, BannerPosition /*position*/) {
  return createView("createBannerView", true);
}

// The pointer refers into views_ and stays valid while other views are added or removed, but not
// once this view is erased. Don't use it after running a callback.
Ads::View* Ads::view(AdViewId id, std::string_view call) {
  auto it = views_.find(id);
  if (it != views_.end()) return &it->second;
  world_.console().log("No request ad view " + std::to_string(id) + ": " + std::string(call) + " skipped");
  return nullptr;
}

// Replaces the owner and the whole event set together. Set them before loadView(), because the
// load events fire inside that call and are not repeated later.
void Ads::setViewEvents(AdViewId id, Component& owner, AdViewEvents events) {
  if (View* v = view(id, "setViewEvents")) {
    v->owner = Ref<Component>(owner);
    v->events = std::move(events);
  }
}

// The request carries test-device ids: it stays out of the records and the log.
void Ads::loadView(AdViewId id, const AdRequest& /*request*/) {
  if (!reach(AdRole::Request, "loadView")) return;
  View* v = view(id, "loadView");
  if (!v) return;
  // A reload while the network is not ready also drops an ad that was loaded before.
  v->loaded = ready(AdRole::Request);
  record(AdRole::Request, "loadView", v->loaded);
  // Copies: a callback may destroy the view or load another.
  Ref<Component> owner = v->owner;
  if (!owner || owner->destroying()) return;
  if (v->loaded) {
    if (auto f = v->events.loaded) f();
  } else if (auto f = v->events.failedToLoad) {
    f(kNoFill);
  }
}

bool Ads::isViewLoaded(AdViewId id) const {
  auto it = views_.find(id);
  return it != views_.end() && it->second.loaded && settings(AdRole::Request).present;
}

void Ads::showView(AdViewId id) {
  if (!reach(AdRole::Request, "showView")) return;
  View* v = view(id, "showView");
  if (!v) return;
  const bool shown = v->loaded;
  record(AdRole::Request, "showView", shown);
  // A banner stays loaded after being shown and raises no event here; its opening event comes from
  // tapView().
  if (!shown || v->banner) return;
  // A simulated interstitial opens and is closed at once; it has to be loaded again.
  v->loaded = false;
  Ref<Component> owner = v->owner;
  // Both callbacks are copied first, since opening may destroy the view and v with it. The owner
  // is tested again before closed because opening may also destroy the owner.
  auto opening = v->events.opening;
  auto closed = v->events.closed;
  if (owner && !owner->destroying() && opening) opening();
  if (owner && !owner->destroying() && closed) closed();
}

void Ads::tapView(AdViewId id) {
  if (!reach(AdRole::Request, "tapView")) return;
  View* v = view(id, "tapView");
  // A tap on an interstitial or an unloaded banner is ignored without a record or console line. It
  // does not matter whether showView() was called.
  if (!v || !v->banner || !v->loaded) return;
  record(AdRole::Request, "tapView", false);
  Ref<Component> owner = v->owner;
  auto opening = v->events.opening;
  auto left = v->events.leftApplication;
  if (owner && !owner->destroying() && opening) opening();
  if (owner && !owner->destroying() && left) left();
}

void Ads::destroyView(AdViewId id) {
  // Destroying an unknown or already destroyed id does nothing, so a repeated call is harmless and
  // leaves no second record.
  if (views_.erase(id) != 0) record(AdRole::Request, "destroyView", false);
}

// ---- splash and further networks ----

void Ads::showSplash() {
  if (!reach(AdRole::Splash, "showSplash")) return;
  // The splash and further roles have no initialize step, so the ready setting alone decides
  // whether the ad appears.
  record(AdRole::Splash, "showSplash", ready(AdRole::Splash));
}

void Ads::showAutoInterstitial() {
  if (!reach(AdRole::Splash, "showAutoInterstitial")) return;
  record(AdRole::Splash, "showAutoInterstitial", ready(AdRole::Splash));
}

void Ads::showFurtherInterstitial() {
  if (!reach(AdRole::Further, "showInterstitial")) return;
  record(AdRole::Further, "showInterstitial", ready(AdRole::Further));
}

}  // namespace engine
