#pragma once
// Makes every component type of the engine and both games known by name, so that scene
// files can use them, and attaches to a world what the chosen game hangs on it (its save
// writer and, for the role-playing game, the weapon fitting): only that game's listeners
// hear the deaths and the equipment changes.
#include "app/GameOptions.h"
#include "platform/core/World.h"

namespace game {

void setUpWorld(engine::World& world, GameMode mode);

}  // namespace game
