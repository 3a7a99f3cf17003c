#pragma once
// The role-playing game's cursor lock at start: the shared one, nothing added.
#include "common/movement/LockMouseCore.h"

namespace rpg {

class LockMouse : public common::LockMouseCore {
 public:
  static constexpr const char* kTypeName = "LockMouse";
};

}  // namespace rpg
