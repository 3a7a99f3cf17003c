#include "story/levels/props/GenerateRigidBody.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;

namespace story {

void GenerateRigidBody::Start() { myfunctions = Ref<UsefulFunctions>(world().findObjectOfType<UsefulFunctions>()); }

void GenerateRigidBody::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Melee")) return;
  // Copied first: adding components must not disturb the walk over the children.
  const std::vector<Transform*> pieces = transform().children();
  for (Transform* piece : pieces) {
    Rigidbody* body = piece->gameObject().getComponent<Rigidbody>();
    if (!body) body = piece->gameObject().addComponent<Rigidbody>();
    body->addForce(kPush);
  }
  if (UsefulFunctions* f = myfunctions.get()) f->SuccessLevel();
  else world().console().log("No UsefulFunctions found at start; the break is not reported");
}

}  // namespace story
