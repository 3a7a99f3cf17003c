#pragma once
// Removes its object a while after it starts.
#include "platform/core/Component.h"

namespace rpg {

class DestroyObject : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DestroyObject";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  float duration = 1.5f;
};

}  // namespace rpg
