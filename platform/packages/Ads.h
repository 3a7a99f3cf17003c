#pragma once
// The ad networks the game shows ads through, named by role. They are simulated: whether a
// network is in the build, whether it has an ad ready and how a rewarded video ends come
// from settings, so every ad path can be played and tested. Every call that reaches a
// network is recorded (role, call, frame, whether an ad appeared).
//
// Keys and ids (SDK key, game ids, unit ids, test devices) are settings too: they are
// empty unless the build or the runner sets them, and they are never written to the log.
// A call to a role without a network writes a console line and does nothing else; so does
// a show or load on the banner, video or request network before it is initialised.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace engine {

enum class AdRole { Banner, Video, CachedInterstitial, Request, Splash, Further };
inline constexpr int kAdRoleCount = 6;
// "Banner", "Video", "CachedInterstitial", "Request", "Splash", "Further".
const char* adRoleName(AdRole role);

// How a rewarded video ended.
enum class AdResult { Finished, Skipped, Failed };

struct AdNetworkSettings {
  bool present = true;  // the build carries a network for this role
  bool ready = true;    // it has an ad when asked (interstitials, videos, request loads)
  AdResult videoResult = AdResult::Finished;
  std::map<std::string, std::string, std::less<>> ids;  // keys and ids by name; never logged
};

struct AdCall {
  AdRole role;
  std::string call;
  std::int64_t frame;
  bool shown;          // an ad appeared (or, for a request load, the ad loaded)
  std::string detail;  // the video placement, when there is one
};

// The request network's built ad request.
struct AdRequest {
  enum class Gender { Unknown, Male, Female };
  std::vector<std::string> testDevices;  // ids of test devices: settings, never logged
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  int birthYear = 0, birthMonth = 0, birthDay = 0;
  bool childDirected = false;
  std::map<std::string, std::string> extras;
};

// Callbacks of one request-network view, called while their owner component lives.
struct AdViewEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

// A request-network view; 0 is none.
using AdViewId = int;
enum class BannerPosition { Top, Bottom };

class Ads : public WorldSystem {
 public:
  explicit Ads(World& world) : world_(world) {}
  static Ads& of(World& world) { return world.system<Ads>(); }

  // Settings.
  AdNetworkSettings& settings(AdRole role) { return settings_[index(role)]; }
  const AdNetworkSettings& settings(AdRole role) const { return settings_[index(role)]; }
  // A key or id setting; empty when not set.
  std::string id(AdRole role, std::string_view name) const;
  // A setting by name, for runners and settings files: "<Role>.present" and "<Role>.ready"
  // ("true" or "false"), "Video.result" ("Finished", "Skipped" or "Failed"), and
  // "<Role>.id.<name>" (any text). False, with a console line that shows no value, when the
  // name or the value is not understood.
  bool applySetting(std::string_view name, std::string_view value);

  // Banner network.
  void bannerInitialize(std::string_view sdkKey);
  void setBannerPosition(float x, float y);
  Vec2 bannerPosition() const { return bannerPosition_; }
  void showBanner();
  void hideBanner();
  bool bannerShown() const { return bannerShown_; }
  void preloadInterstitial();
  bool isInterstitialPreloaded() const;
  void showPreloadedInterstitial();
  // The object that receives the network's callbacks, by name.
  void setCallbackReceiver(std::string objectName);
  const std::string& callbackReceiver() const { return callbackReceiver_; }

  // Video network. An empty placement is the default video ad.
  void videoInitialize(std::string_view gameId);
  bool videoIsReady(std::string_view placement = {}) const;
  // Shows the video; a rewarded placement reports its result to onResult while `owner`
  // (the component that asked) lives.
  void showVideo(std::string_view placement = {});
  void showVideo(std::string_view placement, Component& owner, std::function<void(AdResult)> onResult);

  // Cached-interstitial network (the default location).
  void cacheInterstitial();
  void showCachedInterstitial();

  // Request network. Loads complete at once; their events are called inside load.
  void requestInitialize(std::string_view appId);
  void setPauseOnBackground(bool pause);
  bool pauseOnBackground() const { return pauseOnBackground_; }
  AdViewId createInterstitialView(std::string_view unitId);
  AdViewId createBannerView(std::string_view unitId, BannerPosition position);
  void setViewEvents(AdViewId view, Component& owner, AdViewEvents events);
  void loadView(AdViewId view, const AdRequest& request);
  bool isViewLoaded(AdViewId view) const;
  void showView(AdViewId view);
  void destroyView(AdViewId view);
  // The player taps a loaded banner: its opening, then its left-application event.
  void tapView(AdViewId view);
  bool viewExists(AdViewId view) const { return views_.count(view) != 0; }

  // Splash network.
  void showSplash();
  void showAutoInterstitial();

  // Further network: what its interstitial component in the scene calls.
  void showFurtherInterstitial();

  // What was called, for tests and the runner.
  const std::vector<AdCall>& calls() const { return calls_; }
  int shownCount(AdRole role, std::string_view call) const;
  void clearCalls() { calls_.clear(); }

 private:
  struct View {
    bool banner = false;
    bool loaded = false;
    Ref<Component> owner;
    AdViewEvents events;
  };
  static std::size_t index(AdRole role) { return static_cast<std::size_t>(role); }
  // False, with the console line, when the role has no network.
  bool reach(AdRole role, std::string_view call);
  bool initialised(AdRole role, std::string_view call);
  bool ready(AdRole role) const { return settings(role).ready; }
  void record(AdRole role, std::string_view call, bool shown, std::string_view detail = {});
  View* view(AdViewId id, std::string_view call);
  AdViewId createView(std::string_view call, bool banner);

  World& world_;
  std::array<AdNetworkSettings, kAdRoleCount> settings_{};
  std::array<bool, kAdRoleCount> initialised_{};
  std::vector<AdCall> calls_;
  bool bannerShown_ = false;
  Vec2 bannerPosition_{0, 0};
  bool interstitialPreloaded_ = false;
  bool interstitialCached_ = false;
  bool pauseOnBackground_ = false;
  std::string callbackReceiver_;
  std::map<AdViewId, View> views_;
  AdViewId nextView_ = 1;
};

}  // namespace engine
