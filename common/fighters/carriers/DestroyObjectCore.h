#pragma once
// Removes its object `duration` seconds after it starts (a slash hit-box, an effect), in
// both games.
#include "platform/core/Component.h"

namespace common {

class DestroyObjectCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DestroyObjectCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  float duration = 1.5f;

 protected:
  DestroyObjectCore() = default;
};

}  // namespace common
