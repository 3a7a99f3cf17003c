#pragma once
// On a story carrier: sets the first fighter its carrier hits on the player's side on fire.
// The fire is created at the target with the fire template's own rotation and hangs under
// the target, so it moves and goes with it. Each carrier sets at most one target on fire.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CatchFireC : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CatchFireC";
  void Fields(engine::FieldVisitor& v) override;

  // Called by the carrier on a player-side hit.
  void catchFire(engine::Ref<engine::GameObject> target);

  engine::Ref<engine::GameObject> fire;  // the fire effect template
  bool allowFire = true;                 // no target set on fire yet
};

}  // namespace story
