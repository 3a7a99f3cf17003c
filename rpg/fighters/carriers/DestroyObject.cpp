/*
 * Schedules the removal of its own object at start, with `duration` as the delay.
 */
#include "rpg/fighters/carriers/DestroyObject.h"

#include "platform/core/World.h"

namespace rpg {

void DestroyObject::Fields(engine::FieldVisitor& v) { v.field("duration", duration); }

void DestroyObject::Start() { world().destroy(gameObject(), duration); }

}  // namespace rpg
