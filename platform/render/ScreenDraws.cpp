#include "platform/render/ScreenDraws.h"

#include <algorithm>
#include <map>

#include "platform/packages/Ads.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/render/TagColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {

// Default looks of controls that have no picture of their own.
const Color kBoxColor{0.12f, 0.12f, 0.14f, 0.78f};
const Color kButtonColor{0.36f, 0.38f, 0.42f, 0.92f};
const Color kFieldColor{0.05f, 0.05f, 0.06f, 0.88f};
const Color kWindowColor{0.18f, 0.19f, 0.22f, 0.92f};
const Color kTrackColor{0.15f, 0.15f, 0.17f, 0.85f};
const Color kSliderFill{0.85f, 0.85f, 0.88f, 1};
const Color kStickBase{1, 1, 1, 0.22f};
const Color kStickKnob{1, 1, 1, 0.55f};
const Color kAdColor{0.97f, 0.97f, 0.95f, 1};
const Color kAdBadge{0.98f, 0.78f, 0.18f, 1};
const Color kAdText{0.1f, 0.1f, 0.12f, 1};
constexpr float kKnobShare = 0.4f;   // the knob's radius as a share of the stick's
constexpr float kKnobTravel = 0.6f;  // how far the knob's centre moves, as a share
constexpr float kEdge = 2;           // a picture's edge, in screen pixels
constexpr float kEdgeShade = 0.55f;
constexpr float kGuiShade = 0.5f;
constexpr float kSmallestEdged = 8;  // pictures smaller than this across have no edge
constexpr int kDefaultFontSize = 14;
// A phone banner: 320 x 50 density-independent pixels at 1.5 pixels each, at the bottom
// centre of the screen.
constexpr float kAdWidth = 480, kAdHeight = 75;
constexpr int kAdFontSize = 22, kAdBadgeFontSize = 16;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A canvas rectangle (pixels from the bottom left) from the top left.
Rect fromBottomLeft(Rect r, float screenHeight) { return {r.x, screenHeight - r.y - r.height, r.width, r.height}; }

class Collector {
 public:
  Collector(const FontFace& face, ScreenDraws& out) : face_(face), out_(out) {}

  void fill(Rect r, Color c, ScreenRole role) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    push(ScreenDrawKind::Fill, role, r, c);
  }
  void disc(Rect square, Color c) {
    if (square.width <= 0 || c.a <= 0) return;
    push(ScreenDrawKind::Disc, ScreenRole::Control, square, c);
  }
  // The sprite's look: its colour over the filled part, the edge round the whole.
  void picture(Rect r, float fill, Color c, ScreenRole role) {
    this->fill({r.x, r.y, r.width * fill, r.height}, c, role);
    if (r.width < kSmallestEdged || r.height < kSmallestEdged || c.a <= 0) return;
    const Color e = edgeColor(c);
    this->fill({r.x, r.y, r.width, kEdge}, e, ScreenRole::Edge);
    this->fill({r.x, r.y + r.height - kEdge, r.width, kEdge}, e, ScreenRole::Edge);
    this->fill({r.x, r.y + kEdge, kEdge, r.height - 2 * kEdge}, e, ScreenRole::Edge);
    this->fill({r.x + r.width - kEdge, r.y + kEdge, kEdge, r.height - 2 * kEdge}, e, ScreenRole::Edge);
  }
  void text(Rect r, const std::string& text, int fontSize, TextAnchor alignment, Color c) {
    if (text.empty() || c.a <= 0) return;
    if (!face_.loaded()) {
      out_.missingFont = true;
      return;
    }
    const float size = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
    ScreenDraw& d = push(ScreenDrawKind::Text, ScreenRole::Text, r, c);
    d.layout = layoutText(face_, r, text, size, alignment);
    d.clip = clip_ ? clipRect(r, *clip_) : r;
  }

  void setClip(std::optional<Rect> clip) { clip_ = clip; }
  void setOwner(const GameObject* object, int window) {
    object_ = object;
    window_ = window;
  }

 private:
  ScreenDraw& push(ScreenDrawKind kind, ScreenRole role, Rect r, Color c) {
    ScreenDraw& d = out_.items.emplace_back();
    d.kind = kind;
    d.role = role;
    d.rect = r;
    d.color = c;
    d.clip = clip_;
    d.object = object_;
    d.guiWindow = window_;
    return d;
  }

  const FontFace& face_;
  ScreenDraws& out_;
  std::optional<Rect> clip_;
  const GameObject* object_ = nullptr;
  int window_ = ScreenDraw::kNoWindow;
};

void gatherCanvasObject(World& world, GameObject& o, Collector& out) {
  const RectTransform* rt = o.getComponent<RectTransform>();
  if (!rt || !rt->enabled()) return;
  const Rect r = fromBottomLeft(rt->screenRect(), world.system<Screen>().size().y);
  out.setOwner(&o, ScreenDraw::kNoWindow);
  const bool isButton = [&] {
    if (auto* b = o.getComponent<Button>(); b && b->enabled()) return true;
    auto* hb = o.getComponent<HoldButton>();
    return hb && hb->enabled();
  }();
  const ScreenRole face = isButton ? ScreenRole::Button : ScreenRole::Picture;
  if (const Image* image = o.getComponent<Image>(); image && image->enabled()) {
    Color c = image->color;
    c.a = image->shownAlpha();
    if (image->sprite.empty())
      out.fill({r.x, r.y, r.width * image->fillAmount(), r.height}, c, face);
    else
      out.picture(r, image->fillAmount(), times(nameColor(image->sprite), c), face);
  } else if (isButton) {
    out.fill(r, kButtonColor, ScreenRole::Button);
  }
  if (const Slider* s = o.getComponent<Slider>(); s && s->enabled()) {
    out.fill(r, kTrackColor, ScreenRole::Control);
    out.fill({r.x, r.y, r.width * s->normalizedValue(), r.height}, kSliderFill, ScreenRole::Control);
  }
  if (const Joystick* j = o.getComponent<Joystick>(); j && j->enabled()) {
    const Joysticks* sticks = world.findSystem<Joysticks>();
    const float radius = std::min(r.width, r.height) / 2;
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vec2 axes = sticks ? sticks->axes(j->joystickName) : Vec2{0, 0};
    out.disc({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, kStickBase);
    // Up on the stick is up on the screen, which is down in these coordinates.
    const Vec2 knob = centre + Vec2{axes.x, -axes.y} * radius * kKnobTravel;
    const float k = radius * kKnobShare;
    out.disc({knob.x - k, knob.y - k, 2 * k, 2 * k}, kStickKnob);
  }
  if (const Text* text = o.getComponent<Text>(); text && text->enabled())
    out.text(r, text->text, text->fontSize, text->alignment, text->color);
}

void gatherCanvas(World& world, Collector& out) {
  std::vector<GameObject*> stack;
  for (Canvas* canvas : world.findObjectsOfType<Canvas>()) {
    Transform* above = canvas->transform().parent();
    bool nested = false;
    for (; above && !nested; above = above->parent()) nested = above->gameObject().getComponent<Canvas>() != nullptr;
    if (nested) continue;
    stack.assign(1, &canvas->gameObject());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!Canvas::shows(*o)) continue;
      gatherCanvasObject(world, *o, out);
      const auto& children = o->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
  out.setOwner(nullptr, ScreenDraw::kNoWindow);
}

void gatherGui(World& world, Collector& out) {
  const Gui* gui = world.findSystem<Gui>();
  if (!gui) return;
  std::map<int, Rect> windows;
  for (const GuiDrawItem& item : gui->drawList())
    if (item.kind == GuiDrawKind::Window) windows[item.window] = item.rect;

  for (const GuiDrawItem& item : gui->drawList()) {
    // A window's contents stay inside it; the window itself is not clipped.
    std::optional<Rect> clip;
    if (item.kind != GuiDrawKind::Window && item.window != GuiDrawItem::kNoWindow)
      if (auto w = windows.find(item.window); w != windows.end()) clip = w->second;
    out.setClip(clip);
    out.setOwner(nullptr, item.window);
    const Color tint = times(item.color, item.background);
    // The GUI's skin writes light text on its pictures: they show a dark shade of their colour.
    const Color picture =
        item.texture.empty() ? Color{1, 1, 1, 1} : times(nameColor(item.texture), {kGuiShade, kGuiShade, kGuiShade, 1});
    Rect textRect = item.rect;
    switch (item.kind) {
      case GuiDrawKind::Box:
        out.fill(item.rect, times(item.texture.empty() ? kBoxColor : picture, tint), ScreenRole::Picture);
        break;
      case GuiDrawKind::Button:
        out.fill(item.rect, times(kButtonColor, tint), ScreenRole::Button);
        if (!item.texture.empty()) out.fill(item.rect, times(picture, item.color), ScreenRole::Button);
        break;
      case GuiDrawKind::Texture: out.fill(item.rect, times(picture, item.color), ScreenRole::Picture); break;
      case GuiDrawKind::TextField: out.fill(item.rect, times(kFieldColor, tint), ScreenRole::Control); break;
      case GuiDrawKind::Window: out.fill(item.rect, times(kWindowColor, tint), ScreenRole::Picture); break;
      case GuiDrawKind::Label: break;
    }
    if (item.kind == GuiDrawKind::Texture) continue;
    TextAnchor align = item.alignment;
    if (item.kind == GuiDrawKind::Window) {
      align = TextAnchor::UpperCenter;
      textRect.y += 2;
      textRect.height -= 2;
    }
    out.text(textRect, item.text, item.fontSize, align, times(item.textColor, item.color));
  }
  out.setClip(std::nullopt);
  out.setOwner(nullptr, ScreenDraw::kNoWindow);
}

void gatherAd(World& world, Collector& out) {
  const std::optional<Rect> r = bannerAdRect(world);
  if (!r) return;
  out.picture(*r, 1, kAdColor, ScreenRole::Ad);
  const Rect badge{r->x + 6, r->y + 6, 40, 24};
  out.fill(badge, kAdBadge, ScreenRole::Ad);
  out.text(badge, "Ad", kAdBadgeFontSize, TextAnchor::MiddleCenter, kAdText);
  out.text({r->x + 50, r->y, r->width - 56, r->height}, "Test banner ad", kAdFontSize, TextAnchor::MiddleCenter,
           kAdText);
}

}  // namespace

Color edgeColor(Color fill) { return {fill.r * kEdgeShade, fill.g * kEdgeShade, fill.b * kEdgeShade, fill.a}; }

std::optional<Rect> bannerAdRect(World& world) {
  const Ads* ads = world.findSystem<Ads>();
  if (!ads || !ads->bannerShown()) return std::nullopt;
  // The network's position moves the banner from its place; one moved off the screen (the
  // way a banner is parked) is not seen.
  const Vec2 screen = world.system<Screen>().size();
  const Rect r{(screen.x - kAdWidth) / 2 + ads->bannerPosition().x,
               screen.y - kAdHeight + ads->bannerPosition().y, kAdWidth, kAdHeight};
  if (r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= screen.x || r.y >= screen.y) return std::nullopt;
  return r;
}

ScreenDraws gatherScreenDraws(World& world, const FontFace& face) {
  ScreenDraws out;
  Collector collect(face, out);
  gatherCanvas(world, collect);
  gatherGui(world, collect);
  gatherAd(world, collect);
  return out;
}

}  // namespace engine
