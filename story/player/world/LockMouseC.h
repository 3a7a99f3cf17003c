#pragma once
// The story game's cursor lock at start: the shared one, nothing added.
#include "common/movement/LockMouseCore.h"

namespace story {

class LockMouseC : public common::LockMouseCore {
 public:
  static constexpr const char* kTypeName = "LockMouseC";
};

}  // namespace story
