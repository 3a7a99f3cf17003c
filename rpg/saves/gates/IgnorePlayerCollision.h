#pragma once
// Makes its object passable for the player, whichever object the player is: while it has
// no player (none yet, or the last one was destroyed), it looks for the object tagged
// "Player" each frame and ignores collisions between the two colliders from then on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class IgnorePlayerCollision : public engine::Component {
 public:
  static constexpr const char* kTypeName = "IgnorePlayerCollision";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Ref<engine::GameObject> player;
};

}  // namespace rpg
