// game story|rpg [options]: runs the game headless (see GameOptions.h and usage()).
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
    std::cerr << "game: " << error << "\n\n" << game::usage();
    return 2;
  }
  if (options.help) {
    std::cout << game::usage();
    return 0;
  }
  game::Runner runner(std::move(options), std::cout);
  runner.run();
  return 0;
}
