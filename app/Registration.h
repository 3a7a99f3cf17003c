#pragma once
// Makes every component type of the modules linked into the game known by name, so that
// scene files can use them.

namespace game {

void registerComponentTypes();

}  // namespace game
