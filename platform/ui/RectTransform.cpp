/*
 * Gives a canvas element its place on the screen by adding offsets from the element up to its
 * canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Screen.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
  v.field("anchoredPosition", anchoredPosition);
  v.field("size", size);
}

Rect RectTransform::screenRect() const {
  Vec2 centre = world().system<Screen>().size() * 0.5f;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    // The canvas ends the walk before its own offset is read.
    if (o.getComponent<Canvas>()) break;
    if (auto* r = o.getComponent<RectTransform>()) centre += r->anchoredPosition;
  }
  // At 1280 x 720, offset (100, 0) and size 100 x 100 give the corner (690, 310).
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace engine
