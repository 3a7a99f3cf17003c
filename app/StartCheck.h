#pragma once
// What a run needs before its first frame: the scene folder, the start scene in it, the
// scripted input file and a folder the preference file can be saved in. A mistake there
// would otherwise run frames of an empty world, so it stops the game at once with one line.
#include <string>

#include "app/GameOptions.h"

namespace game {

// Why these options cannot start a run (one line), or empty when they can.
std::string whyCannotStart(const GameOptions& options);

}  // namespace game
