#pragma once
// A canvas picture: a sprite (by name), a colour, a fill amount (bars and meters) and an
// alpha of its own that fades over time, in scaled or in real time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";

  std::string sprite;
  Color color;
  bool raycastTarget = true;  // takes pointer presses (and keeps them from what lies below)

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  float fillAmount() const;
  void setFillAmount(float amount);  // clamped to 0..1

  // The fading alpha, apart from the colour's alpha; 1 at creation.
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  // Fades the alpha to `alpha` over `duration` seconds, from the next frame on; in real time
  // with ignoreTimeScale, else in scaled time (a paused game holds the fade). A new fade
  // replaces a running one. No duration, or an inactive object, sets it at once.
  void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool fading() const { return fade_.active; }
  // What is seen: the colour's alpha times the fading alpha.
  float shownAlpha() const { return color.a * alpha_; }

  // Called by the canvas each frame while a fade runs; false once it has ended.
  bool advanceFade(float scaledDt, float unscaledDt);

 private:
  struct Fade {
    bool active = false;
    bool realTime = false;
    float from = 1, to = 1, duration = 0, elapsed = 0;
  };
  float fillAmount_ = 1;
  float alpha_ = 1;
  Fade fade_;
};

}  // namespace engine
