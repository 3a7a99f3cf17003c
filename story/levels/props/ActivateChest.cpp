#include "story/levels/props/ActivateChest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace story {

void ActivateChest::Fields(FieldVisitor& v) {
  v.field("lid", lid);
  v.field("openSpeed", openSpeed);
  v.field("canClose", canClose);
  v.field("angletobe", angletobe);
}

bool ActivateChest::tappedThisFrame() const {
  Input& input = world().input();
  if (!input.getMouseButtonDown(0)) return false;
  // The camera that drew the pixel under the pointer, not a minimap drawn over the view.
  Camera* camera = Camera::at(world(), input.mousePosition());
  if (!camera) return false;
  RaycastHit hit;
  if (!world().system<Physics>().raycast(camera->screenPointToRay(input.mousePosition()), Physics::kInfinity,
                                         Physics::kAllLayers, hit))
    return false;
  return hit.gameObject() == &gameObject();
}

void ActivateChest::OnTapped() { _open = canClose ? !_open : true; }

void ActivateChest::Update() {
  if (tappedThisFrame()) OnTapped();
  if (_open) ChestClicked(math::angleAxis(angletobe, math::kUp));
}

void ActivateChest::ChestClicked(Quat toRot) {
  GameObject* l = lid.get();
  if (!l) return;
  const Quat now = l->transform().rotation();
  if (math::sameRotation(now, toRot)) return;
  // The step is a share of what is left: at openSpeed 5 and a frame of 0.02 s it is 0.1, a tenth
  // of the remaining turn.
  l->transform().setRotation(math::lerp(now, toRot, world().time().deltaTime() * openSpeed));
}

}  // namespace story
