#pragma once
// Internal to platform/navigation: Recast's build of a one-tile Detour mesh.
#include <string>

#include "platform/navigation/Navigation.h"

namespace engine::detail {

struct MeshData {
  unsigned char* data = nullptr;  // dtAlloc'd; the caller owns it
  int size = 0;
  std::string failure;  // why there is no data
};

MeshData buildMeshData(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& settings);

}  // namespace engine::detail
