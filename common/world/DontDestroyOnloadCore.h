#pragma once
// Keeps its object (the whole tree it belongs to) alive when another scene is loaded: the
// player template and its camera carry it in both games. Each game's component derives
// from this one and adds nothing.
#include "platform/core/Component.h"

namespace common {

class DontDestroyOnloadCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnloadCore";
  void Awake() override;

 protected:
  DontDestroyOnloadCore() = default;
};

}  // namespace common
