#pragma once
// A chain of quest givers sharing one trigger zone: only the first giver whose quest is not
// cleared talks ("e" drives it); when it hands its quest in, the next giver takes over. The
// chain's step is range-checked against its givers; an entry without a QuestClient is
// skipped with a console line.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace rpg {

class QuestClient;

class QuestTrigger : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestTrigger";
  static void Describe(engine::TypeBuilder<QuestTrigger>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void CheckQuestSequence();

  std::vector<engine::Ref<engine::GameObject>> questClients = std::vector<engine::Ref<engine::GameObject>>(2);
  int questStep = 0;
  bool enter = false;
  engine::Texture button;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> questData;

 private:
  QuestClient* current() const;
  int count() const { return static_cast<int>(questClients.size()); }
};

}  // namespace rpg
