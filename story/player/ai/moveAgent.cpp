#include "story/player/ai/moveAgent.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"

using namespace engine;

namespace story {

void moveAgent::Fields(FieldVisitor& v) {
  v.field("agent", agent);
  v.field("target", target);
}

void moveAgent::Start() {
  agent = Ref<NavMeshAgent>(getComponent<NavMeshAgent>());
  if (!agent) {
    world().console().log(kNoAgent);
    return;
  }
  StartMoving();
}

void moveAgent::StartMoving() {
  NavMeshAgent* a = agent.get();
  GameObject* t = target.get();
  if (!a) return;
  if (!t) {
    world().console().log(gameObject().name() + ": moveAgent has no target; the agent stays");
    return;
  }
  a->setDestination(t->transform().position());
}

}  // namespace story
