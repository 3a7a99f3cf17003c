#pragma once
// Keeps its object (the whole tree it belongs to) alive when another scene is loaded, and
// with it the objects and templates of its scene listed in `alsoKeep`: what a travelling
// player refers to (its death body, the retry's player template, its databases, its attack
// carriers) would otherwise go with the scene it was made in. The player template and its
// camera carry it in both games; each game's component derives from this one and adds
// nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace common {

class DontDestroyOnloadCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnloadCore";
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  std::vector<engine::Ref<engine::GameObject>> alsoKeep;

 protected:
  DontDestroyOnloadCore() = default;
};

}  // namespace common
