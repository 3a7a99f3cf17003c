#pragma once
// A role-playing projectile's flight: the shared straight flight and expiry.
#include "common/fighters/carriers/MoveForwardCore.h"

namespace rpg {

class MoveForward : public common::MoveForwardCore {
 public:
  static constexpr const char* kTypeName = "MoveForward";
};

}  // namespace rpg
