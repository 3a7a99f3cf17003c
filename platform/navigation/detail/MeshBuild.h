#pragma once
// Internal to platform/navigation: Recast's build of a one-tile Detour mesh.
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/Navigation.h"

namespace engine::detail {

// Detour mesh data as Detour takes it (it writes into its own copy as it links the tile).
using MeshBytes = std::vector<unsigned char>;

// The mesh data, or null with why there is none in `failure`.
std::shared_ptr<const MeshBytes> buildMeshData(const NavGeometry& geometry, Vec3 min, Vec3 max,
                                               const NavMeshSettings& settings, std::string& failure);

}  // namespace engine::detail
