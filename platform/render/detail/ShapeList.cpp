#include "platform/render/detail/ShapeList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TagColors.h"
#include "platform/render/detail/Palette.h"

namespace engine::detail {

namespace {

// An endless ground is drawn as a plane under the view, reaching as far as the view does
// (within these bounds).
constexpr float kLeastGround = 400.0f, kMostGround = 8000.0f;
// A character's nose: a small box at head height in front of its capsule, in a darker
// shade of its colour; sizes as shares of the capsule's diameter.
constexpr float kNoseHeight = 0.3f;  // above the capsule's centre, as a share of its height
constexpr float kNoseShade = 0.45f;
const Vec3 kNoseSize{0.35f, 0.25f, 0.6f};

// Rotation and position without scale, so that each caller decides how scale applies to its shape.
glm::mat4 placement(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

float largest(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void addCapsule(std::array<std::vector<ShapeInstance>, kMeshCount>& to, const glm::mat4& frame, float diameter,
                float height, Color color) {
  // Body is the straight part between the two sphere centres. Diameter 1 and height 3 give a body
  // of 2 with spheres at -1 and 1, so 3 from end to end. A height below the diameter gives a body
  // of 0, and the spheres coincide.
  const float body = std::max(height, diameter) - diameter;
  to[static_cast<int>(Mesh::Cylinder)].push_back(
      {glm::scale(frame, Vec3{diameter, body, diameter}), color});
  for (float end : {-0.5f, 0.5f})
    to[static_cast<int>(Mesh::Sphere)].push_back(
        {glm::scale(glm::translate(frame, Vec3{0, end * body, 0}), Vec3{diameter}), color});
}

// `frame` stands the capsule up at its centre; the nose points along `forward`.
void addNose(ShapeList& out, const glm::mat4& frame, Vec3 forward, float diameter, float height, Color body) {
  forward.y = 0;
  if (glm::length(forward) < 1e-4f) return;
  forward = glm::normalize(forward);
  const Vec3 at = Vec3(frame[3]) + Vec3{0, kNoseHeight * std::max(height, diameter), 0} + forward * (diameter * 0.5f);
  const glm::mat4 turn = glm::inverse(glm::lookAtLH(Vec3{0, 0, 0}, forward, Vec3{0, 1, 0}));
  const Color c{body.r * kNoseShade, body.g * kNoseShade, body.b * kNoseShade, body.a};
  out.solid[static_cast<int>(Mesh::Cube)].push_back(
      {glm::scale(glm::translate(glm::mat4(1.0f), at) * turn, kNoseSize * diameter), c});
}

// The frame that turns a capsule's Y axis into the collider's direction.
glm::mat4 axisFrame(int direction) {
  // Turning by -90 degrees about Z takes Y to X; +90 degrees about X, below, takes Y to Z.
  if (direction == 0) return glm::rotate(glm::mat4(1.0f), -math::kPi / 2, Vec3{0, 0, 1});
  if (direction == 2) return glm::rotate(glm::mat4(1.0f), math::kPi / 2, Vec3{1, 0, 0});
  return glm::mat4(1.0f);
}

void addShapeRenderer(const ShapeRenderer& r, ShapeList& out) {
  const GameObject& o = r.gameObject();
  const Color color = r.color.a > 0 ? r.color : tagColor(o.tag());
  const glm::mat4 frame = glm::translate(glm::scale(placement(o.transform()), o.transform().lossyScale()), r.center);
  switch (r.shape) {
    case ShapeRenderer::Shape::Box:
      out.solid[static_cast<int>(Mesh::Cube)].push_back({glm::scale(frame, r.size), color});
      break;
    case ShapeRenderer::Shape::Sphere:
      out.solid[static_cast<int>(Mesh::Sphere)].push_back({glm::scale(frame, Vec3{r.size.x}), color});
      break;
    case ShapeRenderer::Shape::Capsule:
      addCapsule(out.solid, frame, r.size.x, r.size.y, color);
      addNose(out, frame, o.transform().forward(), r.size.x * largest(o.transform().lossyScale()),
              r.size.y * std::fabs(o.transform().lossyScale().y), color);
      break;
    case ShapeRenderer::Shape::Plane:
      out.solid[static_cast<int>(Mesh::Plane)].push_back({glm::scale(frame, Vec3{r.size.x, 1, r.size.z}), color});
      break;
  }
}

void addCollider(const Collider& c, const GroundView& view, ShapeList& out) {
  const GameObject& o = c.gameObject();
  const Transform& t = o.transform();
  const ColliderShape s = c.shape();
  const Vec3 scale = t.lossyScale();
  Color color = tagColor(o.tag());
  auto& to = c.isTrigger() ? out.zones : out.solid;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      to[static_cast<int>(Mesh::Cube)].push_back(
          {glm::scale(glm::translate(glm::scale(placement(t), scale), s.center), s.size), color});
      break;
    case ColliderShape::Kind::Sphere:
      to[static_cast<int>(Mesh::Sphere)].push_back(
          {glm::scale(glm::translate(placement(t), s.center * scale), Vec3{2 * s.radius * largest(scale)}), color});
      break;
    case ColliderShape::Kind::Capsule: {
      // A character controller stays upright whatever its object's rotation.
      const bool upright = dynamic_cast<const CharacterController*>(&c) != nullptr;
      const glm::mat4 base = upright ? glm::translate(glm::mat4(1.0f), t.position() + t.rotation() * (s.center * scale))
                                     : glm::translate(placement(t), s.center * scale) * axisFrame(s.direction);
      const float axisScale = s.direction == 0 ? scale.x : s.direction == 2 ? scale.z : scale.y;
      const float diameter = 2 * s.radius * largest(scale), height = s.height * std::fabs(axisScale);
      addCapsule(to, base, diameter, height, color);
      if (upright && !c.isTrigger()) addNose(out, base, t.forward(), diameter, height, color);
      break;
    }
    case ColliderShape::Kind::Ground: {
      if (o.compareTag("Untagged")) color = kGroundColor;
      const Vec3 p{view.centre.x, t.position().y, view.centre.z};
      const float extent = std::clamp(2 * view.reach, kLeastGround, kMostGround);
      out.ground.push_back({glm::scale(glm::translate(glm::mat4(1.0f), p), Vec3{extent, 1, extent}), color});
      if (!out.hasGround) {
        out.hasGround = true;
        out.groundHeight = p.y;
      }
      break;
    }
  }
}

template <class C>
void addColliders(World& world, const GroundView& view, ShapeList& out) {
  for (C* c : world.findObjectsOfType<C>())
    if (c->enabled() && !c->gameObject().template getComponent<ShapeRenderer>()) addCollider(*c, view, out);
}

}  // namespace

// Clearing the vectors keeps their memory, so a list reused from frame to frame seldom has to
// allocate.
void ShapeList::clear() {
  for (auto& list : solid) list.clear();
  for (auto& list : zones) list.clear();
  ground.clear();
  hasGround = false;
  groundHeight = 0;
}

// Counts mesh instances rather than objects.
std::size_t ShapeList::count() const {
  std::size_t n = ground.size();
  for (auto& list : solid) n += list.size();
  for (auto& list : zones) n += list.size();
  return n;
}

void gatherShapes(World& world, const GroundView& view, ShapeList& out) {
  out.clear();
  for (ShapeRenderer* r : world.findObjectsOfType<ShapeRenderer>())
    if (r->enabled()) addShapeRenderer(*r, out);
  addColliders<GroundCollider>(world, view, out);
  addColliders<BoxCollider>(world, view, out);
  addColliders<SphereCollider>(world, view, out);
  addColliders<CapsuleCollider>(world, view, out);
  addColliders<CharacterController>(world, view, out);
}

}  // namespace engine::detail
