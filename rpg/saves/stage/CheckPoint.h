#pragma once
// A trigger zone that stores the player's position each time the player walks through it
// (with the bare "PreviousSave" marker); a later "Load Game" or game-over retry starts there.
// The slot markers are untouched.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class CheckPoint : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CheckPoint";
  static void Describe(engine::TypeBuilder<CheckPoint>& t);
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void SaveData();

  engine::Ref<engine::GameObject> player;
};

}  // namespace rpg
