#pragma once
// Gives the player experience when its object starts, in both games: put on a death body,
// it is the reward for a defeated enemy.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class GainEXPCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GainEXPCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  int expGain = 20;
  engine::Ref<engine::GameObject> player;  // the object tagged "Player" when empty

 protected:
  GainEXPCore() = default;
};

}  // namespace common
