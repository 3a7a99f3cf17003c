/*
 * Finds the blast part by walking the world's objects in their order, skipping inactive ones and
 * those being destroyed, and stops at the first match.
 */
#include "story/player/ball/AreaBlast.h"

#include "platform/core/World.h"
#include "story/player/carriers/PetSeams.h"

using namespace engine;

namespace story {

AreaBlast* AreaBlast::on(const GameObject& object) { return findPart<AreaBlast>(object); }

AreaBlast* AreaBlast::inScene(const World& world) {
  for (GameObject* object : world.allObjects()) {
    if (!object->activeInHierarchy() || object->destroying()) continue;
    if (AreaBlast* blast = on(*object)) return blast;
  }
  return nullptr;
}

}  // namespace story
