#pragma once
// When it starts, creates, shows, hides or destroys a scene object while the player holds a
// quest whose progress lies in [progressAbove, progressBelow). A quest not held (never
// taken, or cleared) never acts; no player, or one without a quest log, does nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

enum class SpawmQType { Instantiate, Active, Deactivate, Destroy };

class SpawnFromQuest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SpawnFromQuest";
  static void Describe(engine::TypeBuilder<SpawnFromQuest>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void CheckCondition();
  void Spawn();
  void Activate();
  void Deactivate();
  void DeleteObj();

  int questId = 1;
  engine::Ref<engine::GameObject> spawnObject;
  int progressAbove = 0;
  int progressBelow = 9999;
  engine::Ref<engine::GameObject> player;
  SpawmQType by = SpawmQType::Instantiate;
};

}  // namespace rpg
