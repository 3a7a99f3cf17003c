/*
 * At start, asks the world to destroy its own object, passing `duration` along.
 */
#include "fighters/DestroyObject.h"

#include "platform/core/World.h"

namespace fighters {

void DestroyObject::Fields(engine::FieldVisitor& v) { v.field("duration", duration); }

void DestroyObject::Start() { world().destroy(gameObject(), duration); }

}  // namespace fighters
