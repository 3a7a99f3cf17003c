#pragma once
// The story player's orbit camera on the "MainCamera" object: the shared orbit camera with
// the same fields, defaults and rules as the role-playing one. The aim-mode switch writes
// its `target`, `targetHeight` and `lockOn`.
#include "common/camera/OrbitCamera.h"

namespace story {

class ARPGcameraC : public common::OrbitCamera {
 public:
  static constexpr const char* kTypeName = "ARPGcameraC";
};

}  // namespace story
