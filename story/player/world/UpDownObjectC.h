#pragma once
// The story game's back-and-forth prop: the shared one, nothing added.
#include "common/props/UpDownObjectCore.h"

namespace story {

class UpDownObjectC : public common::UpDownObjectCore {
 public:
  static constexpr const char* kTypeName = "UpDownObjectC";
};

}  // namespace story
