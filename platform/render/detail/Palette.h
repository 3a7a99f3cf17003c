#pragma once
// The scene pass's own colours, which also lie behind whatever is drawn over the scene.
#include "platform/core/Math.h"

namespace engine::detail {

inline constexpr Color kBackdrop{0.08f, 0.08f, 0.09f, 1};  // outside every camera's viewport
inline constexpr Color kSky{0.56f, 0.70f, 0.84f, 1};
inline constexpr Color kGroundColor{0.46f, 0.52f, 0.40f, 1};

}  // namespace engine::detail
