/*
 * Lends slots to live objects and reuses them after removal, raising the generation each time so
 * that old handles stop matching.
 */
#include "platform/core/Object.h"

namespace engine {

HandleTable& HandleTable::table() {
  static HandleTable t;
  return t;
}

Handle HandleTable::add(Object* object) {
  auto& t = table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  return {index, t.slots[index].generation};
}

void HandleTable::remove(Handle handle) {
  auto& t = table();
  if (handle.index == 0 || handle.index >= t.slots.size()) return;
  Slot& s = t.slots[handle.index];
  // A second removal of the same handle ends here, which keeps the slot from entering the free
  // list twice.
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(handle.index);
}

}  // namespace engine
