#include "rpg/fighters/ai/AIfriend.h"

#include "platform/core/GameObject.h"

namespace rpg {

void AIfriend::Fields(engine::FieldVisitor& v) { v.field("master", master); }

}  // namespace rpg
