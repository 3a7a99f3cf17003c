#pragma once
// Small steps shared by the level actions' sources: showing and hiding optional objects,
// quest-indexed look-ups that report a miss, and the state machine of an object.
#include <string>
#include <vector>

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace story::actionkit {

using common::show;

// The arrows show and hide their first child; the arrow object itself stays active.
inline void showFirstChild(engine::GameObject* object, bool shown) {
  if (!object) return;
  if (engine::Transform* child = object->transform().child(0)) child->gameObject().setActive(shown);
}

// The entry of a list indexed by a stored value ("Quest 13", "Pet 4"), or null with a
// console line.
template <class T>
const T* entry(engine::World& world, const std::vector<T>& list, int index, const char* what, const char* listName) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  world.console().log(std::string(what) + " " + std::to_string(index) + " has no entry in " + listName + " (" +
                      std::to_string(list.size()) + " entries); skipped");
  return nullptr;
}

// The state machine on the object or below it; null for no object.
inline engine::Animator* animatorOf(engine::GameObject* object) {
  return object ? object->getComponentInChildren<engine::Animator>(true) : nullptr;
}

inline void setBool(engine::GameObject* object, const char* name, bool value) {
  if (engine::Animator* a = animatorOf(object)) a->setBool(name, value);
}

}  // namespace story::actionkit
