#pragma once
// The story game's ad object: it sets the ad networks up and offers the show operations
// that the menus and the level driver call. Each show operation makes at most one ad
// appear, and the fall-backs are fixed: the networks' readiness at the moment of the call
// decides, nothing is queued or retried.
//
// Keys and ids come from the ad settings (engine::Ads ids, never from the scene and never
// logged): Banner "sdkKey", Video "gameId", Request "interstitialUnitId", "bannerUnitId"
// and "testDevice". The ad request carries no demographic data; whether it asks for
// child-directed treatment is the scene field `childDirected`.
#include <string>

#include "platform/core/Component.h"
#include "platform/packages/Ads.h"

namespace story {

class AdsManager : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void Describe(engine::TypeBuilder<AdsManager>& t);
  void Fields(engine::FieldVisitor& v) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBannerAd();
  void ShowPreloadedInterstitial();
  // The video network's default video, else the banner network's preloaded interstitial.
  void ShowVideoOrPreloadedInterstitial();
  // The video network's default video, else the request network's loaded interstitial.
  void ShowVideoOrLoadedInterstitial();
  void ShowCachedInterstitial();
  void ShowLoadedInterstitial();
  // As ShowLoadedInterstitial, with a console line when there is nothing loaded.
  void ShowInterstitial();
  // Each replaces the view requested before.
  void RequestBanner();
  void RequestInterstitial();
  engine::AdRequest CreateAdRequest() const;

  engine::AdViewId bannerView() const { return bannerView_; }
  engine::AdViewId interstitial() const { return interstitial_; }

  bool childDirected = false;

 private:
  engine::Ads& ads() const;

  engine::AdViewId bannerView_ = 0;
  engine::AdViewId interstitial_ = 0;
};

}  // namespace story
