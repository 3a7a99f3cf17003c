#pragma once
// The game executable's whole run, from its arguments to its exit code, so that tests can
// run the game as a player starts it. Console lines go to `out`; the game's own complaints
// to `err`, one line each, after everything else.
//   0  the run did what was asked
//   1  it ran, but not to its end: a shot not drawn or written, an autoplay plan not passed
//      or cut short, preferences that could not be saved
//   2  it did not start: a mistake on the command line, or a scene, scene folder, input
//      file or preference folder that cannot be used
#include <ostream>
#include <string>
#include <vector>

namespace game {

int gameMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
