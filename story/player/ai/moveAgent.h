#pragma once
// Sends the character's navigation agent to `target` when it starts (and on StartMoving).
// Without an agent: "agent is empty", and nothing more.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace story {

class moveAgent : public engine::Component {
 public:
  static constexpr const char* kTypeName = "moveAgent";
  static constexpr const char* kNoAgent = "agent is empty";
  static void Describe(engine::TypeBuilder<moveAgent>& t) { t.op("StartMoving", &moveAgent::StartMoving); }
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void StartMoving();

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> target;
};

}  // namespace story
