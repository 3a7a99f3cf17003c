/*
 * Walks from the object up to its root, where a single disabled canvas is enough to hide it.
 */
#include "platform/ui/Canvas.h"

namespace engine {

bool Canvas::shows(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject().getComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

}  // namespace engine
