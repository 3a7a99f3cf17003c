#pragma once
// A part of a multi-part role-playing attack: the shared child carrier, taking its damage
// and side from the main BulletStatus.
#include "common/fighters/carriers/CarrierChildCore.h"

namespace rpg {

class BulletChildGetDamage : public common::CarrierChildCore {
 public:
  static constexpr const char* kTypeName = "BulletChildGetDamage";
  BulletChildGetDamage() : CarrierChildCore({.carrierName = "BulletStatus"}) {}
};

}  // namespace rpg
