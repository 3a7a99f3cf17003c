#pragma once
// Makes every component type of the engine and both games known by name, so that scene
// files can use them, and attaches to a world what the games hang on it.
#include "platform/core/World.h"

namespace game {

void setUpWorld(engine::World& world);

}  // namespace game
