#pragma once
// The story game's character database: the shared character records (name, template,
// selection model, four description lines, portrait). No story component reads it yet;
// the scenes carry it.
#include "common/records/CharacterDataCore.h"

namespace story {

class CharacterDataC : public common::CharacterDataCore {
 public:
  static constexpr const char* kTypeName = "CharacterDataC";
};

}  // namespace story
