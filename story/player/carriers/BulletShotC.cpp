#include "story/player/carriers/BulletShotC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "story/player/carriers/BulletStatusC.h"

using namespace engine;

namespace story {

void BulletShotC::Fields(FieldVisitor& v) {
  MoveForwardCore::Fields(v);
  v.field("shooterTag", shooterTag);
  v.field("hitEffect", hitEffect);
}

void BulletShotC::Start() {
  if (const auto* carrier = getComponent<BulletStatusC>()) hitEffect = carrier->hitEffect;
  else world().console().log(gameObject().name() + ": BulletShotC needs a BulletStatusC on its shot");
  if (auto* body = getComponent<Rigidbody>()) body->setKinematic(true);
  else world().console().log(gameObject().name() + ": BulletShotC needs a Rigidbody on its shot");
  MoveForwardCore::Start();
}

void BulletShotC::OnTriggerEnter(Collider& other) {
  // Two walls met in one step make one effect.
  if (gameObject().destroying() || !other.gameObject().compareTag(common::tags::kWall)) return;
  // An unset effect skips only the picture; the shot is destroyed either way.
  if (GameObject* effect = hitEffect.get())
    world().instantiate(*effect, transform().position(), transform().rotation());
  world().destroy(gameObject());
}

}  // namespace story
