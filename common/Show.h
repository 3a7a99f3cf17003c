#pragma once
// Showing and hiding objects that a scene may leave unset: without one nothing happens.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace common {

inline void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

// The object a component is on.
template <class T>
void show(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject().setActive(shown);
}

}  // namespace common
