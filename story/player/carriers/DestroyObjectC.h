#pragma once
// Removes its story object a while after it starts: the shared rule.
#include "common/fighters/carriers/DestroyObjectCore.h"

namespace story {

class DestroyObjectC : public common::DestroyObjectCore {
 public:
  static constexpr const char* kTypeName = "DestroyObjectC";
};

}  // namespace story
