#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/render/TagColors.h"
#include "platform/render/detail/FlatPass.h"
#include "platform/render/detail/Font.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/ShapeList.h"
#include "platform/render/detail/ShapePass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {

const Color kBackdrop{0.08f, 0.08f, 0.09f, 1};  // outside every camera's viewport
const Color kSky{0.56f, 0.70f, 0.84f, 1};
// Default looks of controls that have no picture of their own.
const Color kBoxColor{0.12f, 0.12f, 0.14f, 0.78f};
const Color kButtonColor{0.36f, 0.38f, 0.42f, 0.92f};
const Color kFieldColor{0.05f, 0.05f, 0.06f, 0.88f};
const Color kWindowColor{0.18f, 0.19f, 0.22f, 0.92f};
const Color kTrackColor{0.15f, 0.15f, 0.17f, 0.85f};
const Color kSliderFill{0.85f, 0.85f, 0.88f, 1};
const Color kStickBase{1, 1, 1, 0.22f};
const Color kStickKnob{1, 1, 1, 0.55f};
constexpr float kKnobShare = 0.4f;  // the knob's radius as a share of the stick's
constexpr float kKnobTravel = 0.6f;  // how far the knob's centre moves, as a share

// Camera settings made safe to build a projection from (a scene may hold anything).
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A canvas rectangle (pixels from the bottom left) in the flat pass's coordinates.
Rect fromBottomLeft(Rect r, float screenHeight) { return {r.x, screenHeight - r.y - r.height, r.width, r.height}; }

}  // namespace

struct Renderer::Passes {
  Passes() : font(GAME_FONT_FILE), flat(font) {}
  detail::Font font;
  detail::ShapePass shapes;
  detail::FlatPass flat;
  detail::ShapeList list;
};

Renderer::Renderer(World& world) : world_(world), passes_(std::make_unique<Passes>()) {
  if (!passes_->font.loaded()) {
    world_.console().log(std::string("The font ") + GAME_FONT_FILE + " cannot be read; texts are not drawn");
    reportedFont_ = true;
  }
}

Renderer::~Renderer() = default;

void Renderer::draw(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  stats_ = {};
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  drawScene(width, height);
  passes_->flat.begin(width, height, world_.system<Screen>().size());
  drawCanvas();
  drawGui();
  stats_.drawCalls += passes_->flat.end();
}

void Renderer::drawScene(int width, int height) {
  // Later-created cameras first, so that the stable sort leaves the first created of a depth
  // on top, as the engine's view is.
  std::vector<const Camera*> cameras;
  const auto& all = world_.componentsOfType(typeOf<Camera>());
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) cameras.push_back(static_cast<const Camera*>(*it));
  if (cameras.empty()) return;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  detail::gatherShapes(world_, passes_->list);
  stats_.shapes = static_cast<int>(passes_->list.count());
  for (const Camera* camera : cameras) drawCamera(*camera, width, height);
  stats_.sceneDrawn = true;
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawCamera(const Camera& camera, int width, int height) {
  const Vec2 screen = world_.system<Screen>().size();
  const Rect px = camera.pixelRect();
  const float sx = static_cast<float>(width) / screen.x, sy = static_cast<float>(height) / screen.y;
  const auto x0 = static_cast<GLint>(std::lround(px.x * sx)), y0 = static_cast<GLint>(std::lround(px.y * sy));
  const auto w = std::max<GLint>(1, static_cast<GLint>(std::lround(px.width * sx)));
  const auto h = std::max<GLint>(1, static_cast<GLint>(std::lround(px.height * sy)));
  glViewport(x0, y0, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, w, h);
  glClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const Transform& t = camera.transform();
  detail::ViewSetup view;
  view.eye = t.position();
  view.forward = t.forward();
  view.orthographic = camera.orthographic;
  const float nearClip = std::max(1e-3f, finiteOr(camera.nearClip, 0.3f));
  const float farClip = std::max(nearClip * 2, finiteOr(camera.farClip, 1000));
  const float aspect = camera.aspect();
  glm::mat4 projection;
  if (camera.orthographic) {
    const float half = std::max(1e-3f, finiteOr(camera.orthographicSize, 5));
    projection = glm::orthoLH_NO(-half * aspect, half * aspect, -half, half, nearClip, farClip);
  } else {
    const float fov = std::clamp(finiteOr(camera.fieldOfView, 60), 0.01f, 179.0f);
    projection = glm::perspectiveLH_NO(fov * math::kDeg2Rad, aspect, nearClip, farClip);
  }
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), view.eye) * glm::mat4_cast(t.rotation());
  view.viewProjection = projection * glm::inverse(cameraToWorld);

  stats_.drawCalls += passes_->shapes.draw(passes_->list, view);
}

void Renderer::drawCanvas() {
  detail::FlatPass& flat = passes_->flat;
  const float screenHeight = world_.system<Screen>().size().y;
  const Joysticks* sticks = world_.findSystem<Joysticks>();

  auto drawObject = [&](GameObject& o) {
    const RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt || !rt->enabled()) return;
    const Rect r = fromBottomLeft(rt->screenRect(), screenHeight);
    const Image* image = o.getComponent<Image>();
    if (image && image->enabled()) {
      Color c = image->color;
      c.a = image->shownAlpha();
      flat.rect({r.x, r.y, r.width * image->fillAmount(), r.height}, c);
    } else if (auto* b = o.getComponent<Button>(); b && b->enabled()) {
      flat.rect(r, kButtonColor);
    } else if (auto* hb = o.getComponent<HoldButton>(); hb && hb->enabled()) {
      flat.rect(r, kButtonColor);
    }
    if (const Slider* s = o.getComponent<Slider>(); s && s->enabled()) {
      flat.rect(r, kTrackColor);
      flat.rect({r.x, r.y, r.width * s->normalizedValue(), r.height}, kSliderFill);
    }
    if (const Joystick* j = o.getComponent<Joystick>(); j && j->enabled()) {
      const float radius = std::min(r.width, r.height) / 2;
      const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
      const Vec2 axes = sticks ? sticks->axes(j->joystickName) : Vec2{0, 0};
      flat.disc(centre, radius, kStickBase);
      // Up on the stick is up on the screen, which is down in these coordinates.
      flat.disc(centre + Vec2{axes.x, -axes.y} * radius * kKnobTravel, radius * kKnobShare, kStickKnob);
    }
    // Canvas texts sit in the middle of their rectangle.
    if (const Text* text = o.getComponent<Text>(); text && text->enabled())
      flat.text(r, text->text, text->fontSize, TextAnchor::MiddleCenter, text->color);
  };

  // Each canvas tree once, from its topmost canvas, parents before children in sibling order.
  std::vector<GameObject*> stack;
  for (Canvas* canvas : world_.findObjectsOfType<Canvas>()) {
    Transform* above = canvas->transform().parent();
    bool nested = false;
    for (; above && !nested; above = above->parent()) nested = above->gameObject().getComponent<Canvas>() != nullptr;
    if (nested) continue;
    stack.assign(1, &canvas->gameObject());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!Canvas::shows(*o)) continue;
      drawObject(*o);
      const auto& children = o->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
}

void Renderer::drawGui() {
  const Gui* gui = world_.findSystem<Gui>();
  if (!gui) return;
  detail::FlatPass& flat = passes_->flat;
  std::map<int, Rect> windows;
  for (const GuiDrawItem& item : gui->drawList())
    if (item.kind == GuiDrawKind::Window) windows[item.window] = item.rect;

  bool fontMissing = false;
  for (const GuiDrawItem& item : gui->drawList()) {
    // A window's contents stay inside it; the window itself is not clipped.
    std::optional<Rect> clip;
    if (item.kind != GuiDrawKind::Window && item.window != GuiDrawItem::kNoWindow)
      if (auto w = windows.find(item.window); w != windows.end()) clip = w->second;
    flat.clip(clip);
    const Color tint = times(item.color, item.background);
    const Color picture = item.texture.empty() ? Color{1, 1, 1, 1} : nameColor(item.texture);
    Rect textRect = item.rect;
    switch (item.kind) {
      case GuiDrawKind::Box:
        flat.rect(item.rect, times(item.texture.empty() ? kBoxColor : picture, tint));
        break;
      case GuiDrawKind::Button:
        flat.rect(item.rect, times(kButtonColor, tint));
        if (!item.texture.empty()) flat.rect(item.rect, times(picture, item.color));
        break;
      case GuiDrawKind::Texture: flat.rect(item.rect, times(picture, item.color)); break;
      case GuiDrawKind::TextField: flat.rect(item.rect, times(kFieldColor, tint)); break;
      case GuiDrawKind::Window: flat.rect(item.rect, times(kWindowColor, tint)); break;
      case GuiDrawKind::Label: break;
    }
    if (item.kind == GuiDrawKind::Texture || item.text.empty()) continue;
    TextAnchor align = item.alignment;
    if (item.kind == GuiDrawKind::Window) {
      align = TextAnchor::UpperCenter;
      textRect.y += 2;
    }
    if (!flat.text(textRect, item.text, item.fontSize, align, times(item.textColor, item.color))) fontMissing = true;
  }
  flat.clip(std::nullopt);
  if (fontMissing && !reportedFont_) {
    reportedFont_ = true;
    world_.console().log("No font is loaded; GUI texts are not drawn");
  }
}

}  // namespace engine
