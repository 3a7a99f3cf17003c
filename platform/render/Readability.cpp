#include "platform/render/Readability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/detail/Palette.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"

namespace engine {

namespace {

constexpr float kOpaque = 0.95f;
constexpr float kHiding = 0.5f;  // a picture at least this opaque drawn over a text hides it
constexpr float kTouch = 0.5f;  // overlaps thinner than this are edges that touch

double linear(float channel) {
  const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

Color over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

bool inside(Vec2 p, const ScreenDraw& d) {
  if (d.clip && !d.clip->contains(p)) return false;
  if (d.kind == ScreenDrawKind::Disc) {
    const float r = d.rect.width / 2;
    const Vec2 c{d.rect.x + r, d.rect.y + r};
    return glm::length(p - c) <= r;
  }
  return d.rect.contains(p);
}

Rect shownRect(const ScreenDraw& d) { return d.clip ? clipRect(d.rect, *d.clip) : d.rect; }

bool overlaps(Rect a, Rect b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kTouch && h > kTouch;
}

bool covers(Rect outer, Rect inner) {
  return outer.x <= inner.x + kTouch && outer.y <= inner.y + kTouch &&
         outer.x + outer.width >= inner.x + inner.width - kTouch &&
         outer.y + outer.height >= inner.y + inner.height - kTouch;
}

// The object itself, or one of its children's children.
bool within(const GameObject* object, const GameObject* ancestor) {
  if (!object || !ancestor) return false;
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

std::string describe(const ScreenDraw& d) {
  if (d.object) return "\"" + d.object->name() + "\"";
  char at[64];
  std::snprintf(at, sizeof at, "at %.0f, %.0f", static_cast<double>(d.rect.x), static_cast<double>(d.rect.y));
  return d.role == ScreenRole::Ad ? "the banner ad" : std::string("the GUI control ") + at;
}

std::string joinedText(const TextLayout& layout) {
  std::string all;
  for (const TextLine& line : layout.lines) all += (all.empty() ? "" : " ") + line.text;
  return all;
}

// The lowest contrast between the text and what lies behind its lines.
double textContrast(const ScreenDraws& draws, std::size_t index, const std::vector<Color>& behind) {
  const ScreenDraw& t = draws.items[index];
  double worst = 21;
  for (const TextLine& line : t.layout.lines) {
    if (line.width <= 0) continue;
    for (float share : {0.2f, 0.5f, 0.8f}) {
      const Vec2 p{line.x + line.width * share, line.top + t.layout.lineHeight / 2};
      for (Color base : behind) {
        Color bg = base;
        for (std::size_t i = 0; i < index; ++i) {
          const ScreenDraw& d = draws.items[i];
          if (d.kind != ScreenDrawKind::Text && inside(p, d)) bg = over(d.color, bg);
        }
        worst = std::min(worst, contrastRatio(over(t.color, bg), bg));
      }
    }
  }
  return worst;
}

// What a text is written on: the nearest picture of its own object or the objects above it,
// else the text's own lines. A dialog that covers all of it hides the text with it.
Rect backingRect(const ScreenDraws& draws, std::size_t index) {
  const ScreenDraw& t = draws.items[index];
  if (t.object)
    for (const Transform* a = &t.object->transform(); a; a = a->parent())
      for (std::size_t j = 0; j < index; ++j) {
        const ScreenDraw& d = draws.items[j];
        if (&a->gameObject() == d.object && d.kind == ScreenDrawKind::Fill &&
            (d.role == ScreenRole::Picture || d.role == ScreenRole::Button))
          return shownRect(d);
      }
  return t.layout.bounds;
}

void readTexts(const ScreenDraws& draws, Vec2 screen, const std::vector<Color>& behind, ScreenReading& out) {
  const Rect whole{0, 0, screen.x, screen.y};
  for (std::size_t i = 0; i < draws.items.size(); ++i) {
    const ScreenDraw& t = draws.items[i];
    if (t.kind != ScreenDrawKind::Text || t.layout.lines.empty()) continue;
    const std::string text = joinedText(t.layout);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    const std::string name = "the text \"" + text + "\"" + (t.object ? " of " + describe(t) : "");
    if (!t.layout.fits) out.faults.push_back(name + " does not fit its rectangle");
    if (!covers(whole, t.layout.bounds)) out.faults.push_back(name + " runs off the screen");
    const Rect backing = backingRect(draws, i);
    const ScreenDraw* over = nullptr;
    bool hidden = false;
    for (std::size_t j = i + 1; j < draws.items.size() && !hidden; ++j) {
      const ScreenDraw& later = draws.items[j];
      const bool picture = later.role == ScreenRole::Picture || later.role == ScreenRole::Button ||
                           later.role == ScreenRole::Ad;
      if (!picture || later.color.a < kHiding || !overlaps(shownRect(later), t.layout.bounds)) continue;
      hidden = later.color.a >= kOpaque && covers(shownRect(later), backing);
      if (!over) over = &later;
    }
    if (hidden) continue;
    if (over) out.faults.push_back(describe(*over) + " is drawn over " + name);
    const double contrast = textContrast(draws, i, behind);
    if (contrast < kLeastContrast) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f", contrast);
      out.faults.push_back(name + " stands out from what lies behind it by only " + figure + ":1");
    }
    if (!out.worst || contrast < out.worst->contrast) out.worst = TextReading{text, contrast};
  }
}

void readButtons(const ScreenDraws& draws, ScreenReading& out) {
  for (std::size_t b = 0; b < draws.items.size(); ++b) {
    const ScreenDraw& button = draws.items[b];
    if (button.role != ScreenRole::Button) continue;
    const Rect face = shownRect(button);
    std::vector<const ScreenDraw*> coverers;
    bool hidden = false;
    for (std::size_t p = b + 1; p < draws.items.size() && !hidden; ++p) {
      const ScreenDraw& picture = draws.items[p];
      const bool covering = picture.role == ScreenRole::Picture || picture.role == ScreenRole::Ad ||
                            (picture.role == ScreenRole::Button && picture.object != button.object);
      if (!covering || picture.kind == ScreenDrawKind::Text) continue;
      if (button.object ? within(picture.object, button.object)
                        : picture.object == nullptr && picture.guiWindow == button.guiWindow &&
                              picture.rect == button.rect)
        continue;
      const Rect shown = shownRect(picture);
      if (!overlaps(shown, face)) continue;
      if (covers(shown, face) && picture.color.a >= kOpaque)
        hidden = true;
      else
        coverers.push_back(&picture);
    }
    if (hidden) continue;
    for (const ScreenDraw* c : coverers) out.faults.push_back(describe(*c) + " covers the button " + describe(button));
  }
}

}  // namespace

double contrastRatio(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Color> sceneBehind(World& world) {
  if (Camera::view(world)) return {detail::kSky, detail::kGroundColor};
  return {detail::kBackdrop};
}

ScreenReading readScreen(const ScreenDraws& draws, Vec2 screen, const std::vector<Color>& behind) {
  ScreenReading out;
  readTexts(draws, screen, behind, out);
  readButtons(draws, out);
  return out;
}

}  // namespace engine
