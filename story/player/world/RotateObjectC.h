#pragma once
// The story game's spinning prop: the shared one, nothing added.
#include "common/props/RotateObjectCore.h"

namespace story {

class RotateObjectC : public common::RotateObjectCore {
 public:
  static constexpr const char* kTypeName = "RotateObjectC";
};

}  // namespace story
