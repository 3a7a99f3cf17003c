#pragma once
// The zone watcher of the fight quests. `mainLevels` are the enemy groups, each a parent
// whose children are its enemies, the leader among them hidden. Each frame the car is shown
// exactly while the first group is active, and the groups are walked in order: an inactive
// group is passed over, an active one with one enemy left shows it (its leader comes out),
// and the first active group with any other number ends the walk. Enemies being destroyed
// this frame no longer count. A missing group counts as inactive.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CountChild : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CountChild";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The enemies still in a group: its children not being destroyed.
  static int enemiesLeft(const engine::GameObject& group);

  std::vector<engine::Ref<engine::GameObject>> mainLevels;
  engine::Ref<engine::GameObject> Car;
};

}  // namespace story
