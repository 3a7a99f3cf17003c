/*
 * Switches the two cameras once, at start, through showPart, so an unset camera is logged and the
 * other one is still switched.
 */
#include "story/player/zones/DetectDistance.h"

#include "platform/core/GameObject.h"
#include "story/player/zones/ZoneShow.h"

using namespace engine;

namespace story {

void DetectDistance::Fields(FieldVisitor& v) {
  v.field("mainObject", mainObject);
  v.field("targetObject", targetObject);
  v.field("MainCamera", MainCamera);
  v.field("EnemyCamera", EnemyCamera);
}

void DetectDistance::Start() {
  showPart(*this, MainCamera, "MainCamera", true);
  showPart(*this, EnemyCamera, "EnemyCamera", false);
}

}  // namespace story
