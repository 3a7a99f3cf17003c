/*
 * Schedules the removal once, at start, so changing `duration` later has no effect.
 */
#include "common/fighters/carriers/DestroyObjectCore.h"

#include "platform/core/World.h"

namespace common {

void DestroyObjectCore::Fields(engine::FieldVisitor& v) { v.field("duration", duration); }

void DestroyObjectCore::Start() { world().destroy(gameObject(), duration); }

}  // namespace common
