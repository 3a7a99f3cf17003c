#pragma once
// The role-playing keep-alive marker: the shared rules (common/world).
#include "common/world/DontDestroyOnloadCore.h"

namespace rpg {

class DontDestroyOnload : public common::DontDestroyOnloadCore {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnload";
};

}  // namespace rpg
