#pragma once
// The role-playing game's spinning prop: the shared one, nothing added.
#include "common/props/RotateObjectCore.h"

namespace rpg {

class RotateObject : public common::RotateObjectCore {
 public:
  static constexpr const char* kTypeName = "RotateObject";
};

}  // namespace rpg
