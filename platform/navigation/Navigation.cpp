#include "platform/navigation/Navigation.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/navigation/detail/MeshBuild.h"
#include "platform/navigation/detail/MeshCache.h"
#include "platform/navigation/detail/NavCrowd.h"

namespace engine {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const int first = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

Navigation::Navigation(World& world) : world_(world), crowd_(std::make_unique<detail::NavCrowd>(world.console())) {}
Navigation::~Navigation() = default;

bool Navigation::build(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& settings,
                       const std::string& who) {
  std::string failure;
  const std::shared_ptr<const detail::MeshBytes> mesh = detail::MeshCache::shared().get(
      geometry, min, max, settings,
      [&](std::string& why) { return detail::buildMeshData(geometry, min, max, settings, why); }, failure);
  if (!mesh) {
    world_.console().log(who + ": no navigation mesh: " + failure);
    return false;
  }
  if (!crowd_->adopt(*mesh)) {
    world_.console().log(who + ": no navigation mesh: Detour refused the mesh data");
    return false;
  }
  return true;
}

bool Navigation::hasMesh() const { return crowd_->hasMesh(); }

bool Navigation::nearestPoint(Vec3 p, float reach, Vec3& onMesh) const {
  return crowd_->nearest(p, {reach, reach * 2, reach}, onMesh) != 0;
}

std::vector<Vec3> Navigation::path(Vec3 from, Vec3 to) const { return crowd_->path(from, to); }

void Navigation::beforeUpdate() {
  const float dt = world_.time().deltaTime();
  // With no time passed, as in a pause, the crowd and the objects stay untouched.
  if (dt > 0) crowd_->update(dt);
}

}  // namespace engine
