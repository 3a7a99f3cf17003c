#pragma once
// The role-playing player's orbit camera on the "MainCamera" object: the shared orbit
// camera with its fields, defaults and rules, nothing added. The attack controller points
// it at the player and locks it on during a cast; the aim-mode switch writes its `target`,
// `targetHeight` and `lockOn`.
#include "common/camera/OrbitCamera.h"

namespace rpg {

class ARPGcamera : public common::OrbitCamera {
 public:
  static constexpr const char* kTypeName = "ARPGcamera";
};

}  // namespace rpg
