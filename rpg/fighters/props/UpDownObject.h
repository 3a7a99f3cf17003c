#pragma once
// The role-playing game's back-and-forth prop: the shared one, nothing added.
#include "common/props/UpDownObjectCore.h"

namespace rpg {

class UpDownObject : public common::UpDownObjectCore {
 public:
  static constexpr const char* kTypeName = "UpDownObject";
};

}  // namespace rpg
