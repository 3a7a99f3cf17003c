#include "common/saves/QuestStatCore.h"

#include "platform/core/GameObject.h"

namespace common {

void QuestStatCore::Fields(engine::FieldVisitor& v) {
  v.field("questDataBase", questDataBase);
  v.field("questProgress", questProgress);
  v.field("questSlot", questSlot);
  v.field("menu", menu);
}

}  // namespace common
