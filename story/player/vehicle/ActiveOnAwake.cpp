/*
 * Start switches the referenced camera object on, and does nothing when the reference is empty.
 */
#include "story/player/vehicle/ActiveOnAwake.h"

#include "platform/core/GameObject.h"

using namespace engine;

namespace story {

void ActiveOnAwake::Fields(FieldVisitor& v) { v.field("carviewCamera", carviewCamera); }

void ActiveOnAwake::Start() {
  if (GameObject* camera = carviewCamera.get()) camera->setActive(true);
}

}  // namespace story
