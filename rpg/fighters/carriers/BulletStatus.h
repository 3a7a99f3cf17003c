#pragma once
// The role-playing damage carrier: the shared carrier.
#include "common/fighters/carriers/BulletStatusCore.h"

namespace rpg {

class BulletStatus : public common::BulletStatusCore {
 public:
  static constexpr const char* kTypeName = "BulletStatus";
  BulletStatus() : BulletStatusCore({.statBlockName = "Status"}) {}
};

}  // namespace rpg
