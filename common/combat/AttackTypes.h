#pragma once
// The enumerations of the player's attack controller, with the values the scenes store.

namespace common {

// Movement during a combo hit.
enum class whileAtk { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
inline constexpr int kWhileAtkCount = 3;

// Where attacks aim: along the camera, or at what the screen centre points at.
enum class AimType { Normal = 0, Raycast = 1 };
inline constexpr int kAimTypeCount = 2;

}  // namespace common
