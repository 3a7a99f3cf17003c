/*
 * Exposes the viewpoint list to the field visitor, nothing more.
 */
#include "story/player/vehicle/CamerAngels.h"

#include "platform/core/GameObject.h"

namespace story {

void CamerAngels::Fields(engine::FieldVisitor& v) { v.field("cameraSwitchView", cameraSwitchView); }

}  // namespace story
