#pragma once
// Keeps its object (the player, the player's camera) alive when a new scene is loaded, and
// with it the objects and templates of its scene listed in `alsoKeep`: what a travelling
// player refers to (its death body, the retry's player template, its databases, its attack
// carriers) would otherwise go with the scene it was made in.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class DontDestroyOnload : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnload";
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  std::vector<engine::Ref<engine::GameObject>> alsoKeep;
};

}  // namespace rpg
