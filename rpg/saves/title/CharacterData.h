#pragma once
// The selectable characters of the role-playing game: index = character id, stored in the
// stat block and in "PlayerID" of a slot. Each template should carry its own index in its
// stat block, since a loaded game keeps the template's value.
#include "common/records/CharacterDataCore.h"

namespace rpg {

using common::PlayerData;

class CharacterData : public common::CharacterDataCore {
 public:
  static constexpr const char* kTypeName = "CharacterData";
};

}  // namespace rpg
