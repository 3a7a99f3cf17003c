// game story|rpg [options]: runs the game (see GameOptions.h, Runner.h and usage()).
#include <iostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  game::GameOptions options;
  std::string error;
  if (!game::parseOptions(args, options, error)) {
    std::cerr << "game: " << error << "\nRun with --help for the options.\n";
    return 2;
  }
  if (options.help) {
    std::cout << game::usage();
    return 0;
  }
  game::Runner runner(std::move(options), std::cout);
  if (runner.refused()) return 2;
  runner.run();
  if (!runner.failure().empty()) {
    std::cerr << "game: " << runner.failure() << "\n";
    return 1;
  }
  return 0;
}
