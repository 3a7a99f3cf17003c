#pragma once
// Removes its object a while after it starts: the shared rule.
#include "common/fighters/carriers/DestroyObjectCore.h"

namespace rpg {

class DestroyObject : public common::DestroyObjectCore {
 public:
  static constexpr const char* kTypeName = "DestroyObject";
};

}  // namespace rpg
