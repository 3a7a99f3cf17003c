// game story|rpg [options]: runs the game (see GameMain.h, GameOptions.h and usage()).
#include <iostream>
#include <string>
#include <vector>

#include "app/GameMain.h"

int main(int argc, char** argv) {
  return game::gameMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
