#pragma once
// The tags and layers that both games' scenes and components agree on.
#include <string_view>

namespace common::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kAlly = "Ally";
inline constexpr std::string_view kMainCamera = "MainCamera";
// Only these pull the orbit camera in.
inline constexpr std::string_view kWall = "Wall";

}  // namespace common::tags
