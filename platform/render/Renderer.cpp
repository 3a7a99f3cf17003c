#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Console.h"
#include "platform/render/ScreenDraws.h"
#include "platform/render/detail/FlatPass.h"
#include "platform/render/detail/Font.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/Palette.h"
#include "platform/render/detail/ShapeList.h"
#include "platform/render/detail/ShapePass.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {

using detail::kBackdrop;
using detail::kSky;

// Camera settings made safe to build a projection from (a scene may hold anything).
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

struct Renderer::Passes {
  Passes() : face(FontFace::gameFont()), font(face), flat(font) {}
  FontFace face;
  detail::Font font;
  detail::ShapePass shapes;
  detail::FlatPass flat;
  detail::ShapeList list;
};

Renderer::Renderer(World& world) : world_(world), passes_(std::make_unique<Passes>()) {
  if (!passes_->face.loaded()) {
    world_.console().log("The font " + FontFace::gameFont().string() + " cannot be read; texts are not drawn");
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
  drawOverlay();
  stats_.drawCalls += passes_->flat.end();
}

void Renderer::drawScene(int width, int height) {
  // Later-created cameras first, so that the stable sort leaves the first created of a depth
  // on top, as the engine's view is.
  std::vector<const Camera*> cameras;
  for (Component* c : world_.componentsOfType(typeOf<Camera>()))
    if (c->isActiveAndEnabled()) cameras.push_back(static_cast<const Camera*>(c));
  if (cameras.empty()) return;
  std::reverse(cameras.begin(), cameras.end());
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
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

  // Each view gathers its own shapes: the ground is laid under the camera that looks at it.
  detail::gatherShapes(world_, {view.eye, farClip}, passes_->list);
  stats_.shapes = std::max(stats_.shapes, static_cast<int>(passes_->list.count()));
  stats_.drawCalls += passes_->shapes.draw(passes_->list, view);
}

void Renderer::drawOverlay() {
  detail::FlatPass& flat = passes_->flat;
  const ScreenDraws draws = gatherScreenDraws(world_, passes_->face);
  for (const ScreenDraw& d : draws.items) {
    flat.clip(d.clip);
    switch (d.kind) {
      case ScreenDrawKind::Fill: flat.rect(d.rect, d.color); break;
      case ScreenDrawKind::Disc:
        flat.disc({d.rect.x + d.rect.width / 2, d.rect.y + d.rect.height / 2}, d.rect.width / 2, d.color);
        break;
      case ScreenDrawKind::Text: flat.text(d.layout, d.color); break;
    }
  }
  flat.clip(std::nullopt);
  if (draws.missingFont && !reportedFont_) {
    reportedFont_ = true;
    world_.console().log("No font is loaded; texts are not drawn");
  }
}

}  // namespace engine
