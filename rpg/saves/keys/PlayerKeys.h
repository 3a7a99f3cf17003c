#pragma once
// The role-playing player's parts that the key groups read (its stat block, bag, quest log
// and skill window); the sections themselves are written by the shared player sections.
#include "common/saves/PlayerSections.h"

namespace engine {
class GameObject;
}

namespace rpg {

struct PlayerParts : common::PlayerParts {
  static PlayerParts of(const engine::GameObject& player);
};

using common::tempGroup;

}  // namespace rpg
