#pragma once
// Makes the canvas UI's component types known by name, so that scene files can use them.

namespace engine {

void registerUiComponents();

}  // namespace engine
