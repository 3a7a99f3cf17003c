// A crowd of character controllers on a ground, shared by the benchmarks that time one.
#pragma once

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"

namespace engine::bench {

// Puts `count` controllers, each driven by a Walker, on a ground: on a grid three metres
// apart, or (packed) all within a few centimetres of the origin, each inside every other.
// setup(walker, home) is given each walker and its grid spot.
template <class Walker, class Setup>
void placeCrowd(World& world, int count, bool packed, Setup setup) {
  world.createObject("Ground").addComponent<GroundCollider>();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    GameObject& o = world.createObject("Walker");
    const Vec3 home{static_cast<float>(i % side) * 3, 0, static_cast<float>(i / side) * 3};
    o.transform().setPosition(packed ? Vec3(static_cast<float>(i % 7) * 0.01f, 0, static_cast<float>(i % 5) * 0.01f)
                                     : home);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    setup(*o.addComponent<Walker>(), home);
  }
}

}  // namespace engine::bench
