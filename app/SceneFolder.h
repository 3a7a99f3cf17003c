#pragma once
// Where the game finds its scene files unless --scenes names a folder. An installed game
// keeps them in <prefix>/share/TessalyGame/scenes, found from the executable's own path, so
// the install works from any folder and under any prefix; a game run from its build tree has
// no such folder beside it and falls back to the source tree's scenes/, compiled in.
#include <filesystem>

namespace game {

// The installed scene folder of the executable at `executable` when it is there, else the
// compiled-in one.
std::filesystem::path sceneFolderFor(const std::filesystem::path& executable);
// The same for the running executable.
std::filesystem::path defaultSceneFolder();

}  // namespace game
