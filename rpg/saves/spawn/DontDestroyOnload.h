#pragma once
// Keeps its object (the player, the player's camera) alive when a new scene is loaded.
#include "platform/core/Component.h"

namespace rpg {

class DontDestroyOnload : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnload";
  void Awake() override;
};

}  // namespace rpg
