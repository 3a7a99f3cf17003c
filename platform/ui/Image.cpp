/*
 * Keeps an image's fill and alpha within 0 to 1 and fades alpha over time. crossFadeAlpha
 * registers the image with CanvasEvents, and advanceFade moves it on until it returns false.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasEvents.h"

namespace engine {

namespace {
// NaN and infinities become 0, which clamping alone would not ensure.
float unit(float v) { return std::isfinite(v) ? math::clamp01(v) : 0.0f; }
}  // namespace

void Image::Fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("fillAmount", fillAmount_);
  v.field("raycastTarget", raycastTarget);
}

void Image::Awake() {
  // The canvas system takes pointer presses; it must exist once canvas UI does.
  world().system<CanvasEvents>();
}

// Clamped on reading too, because Fields exposes the raw member.
float Image::fillAmount() const { return unit(fillAmount_); }

void Image::setFillAmount(float amount) { fillAmount_ = unit(amount); }

void Image::setAlpha(float alpha) {
  alpha_ = unit(alpha);
  fade_.active = false;
}

void Image::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  const float to = unit(alpha);
  // Written as a negation so that a NaN duration also sets the alpha at once.
  if (!(duration > 0) || !std::isfinite(duration) || !gameObject().activeInHierarchy()) {
    setAlpha(to);
    return;
  }
  // Starts from the current alpha, so replacing a running fade causes no jump.
  fade_ = {true, ignoreTimeScale, alpha_, to, duration, 0};
  world().system<CanvasEvents>().watchFade(*this);
}

bool Image::advanceFade(float scaledDt, float unscaledDt) {
  if (!fade_.active) return false;
  // A fade stops where it is when its object leaves play.
  if (!gameObject().activeInHierarchy()) {
    fade_.active = false;
    return false;
  }
  fade_.elapsed += fade_.realTime ? unscaledDt : scaledDt;
  const float t = math::clamp01(fade_.elapsed / fade_.duration);
  // From 1 to 0 over 2 seconds, 0.5 elapsed gives t 0.25 and alpha 0.75.
  alpha_ = fade_.from + (fade_.to - fade_.from) * t;
  if (t >= 1) fade_.active = false;
  return fade_.active;
}

}  // namespace engine
