#pragma once
// Internal to platform/navigation: the navigation meshes built last, by the exact input they
// were built from (geometry, area and settings: a hash, then a compare of every bit), so that
// a level loaded again takes the mesh it had instead of building it anew. It keeps the last
// few meshes within a small budget of bytes, the one used longest ago going first. A build
// that fails is not kept: the same input tries (and fails) again, with the same reason.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/navigation/Navigation.h"
#include "platform/navigation/detail/MeshBuild.h"

namespace engine::detail {

class MeshCache {
 public:
  // The mesh for the input, or null with `failure` set.
  using Builder = std::function<std::shared_ptr<const MeshBytes>(std::string& failure)>;

  // The one of this process.
  static MeshCache& shared();

  MeshCache(std::size_t keep, std::size_t budget) : keep_(keep), budget_(budget) {}

  // The kept mesh of this input, or what `build` makes of it (kept when it is a mesh).
  std::shared_ptr<const MeshBytes> get(const NavGeometry& geometry, Vec3 min, Vec3 max,
                                       const NavMeshSettings& settings, const Builder& build, std::string& failure);

 private:
  struct Entry {
    std::uint64_t hash = 0;
    NavGeometry geometry;
    Vec3 min{0, 0, 0}, max{0, 0, 0};
    NavMeshSettings settings;
    std::shared_ptr<const MeshBytes> mesh;
    std::size_t bytes() const;
  };

  std::size_t keep_;
  std::size_t budget_;
  std::mutex mutex_;
  std::vector<Entry> entries_;  // the one used last first
};

}  // namespace engine::detail
