#pragma once
// A part of a multi-part story attack: the shared child carrier, taking its damage and side
// from the main BulletStatusC.
#include "common/fighters/carriers/CarrierChildCore.h"

namespace story {

class BulletChildGetDamageC : public common::CarrierChildCore {
 public:
  static constexpr const char* kTypeName = "BulletChildGetDamageC";
  BulletChildGetDamageC() : CarrierChildCore({.carrierName = "BulletStatusC"}) {}
};

}  // namespace story
