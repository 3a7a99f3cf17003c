#pragma once
// The story game's keep-across-scenes marker: the shared one, nothing added.
#include "common/world/DontDestroyOnloadCore.h"

namespace story {

class DontDestroyOnloadC : public common::DontDestroyOnloadCore {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnloadC";
};

}  // namespace story
