#include "platform/ui/GuiProbe.h"

#include "platform/core/Input.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {

const GuiDrawItem* windowItem(const Gui& gui, int window) {
  for (const GuiDrawItem& item : gui.drawList())
    if (item.kind == GuiDrawKind::Window && item.window == window) return &item;
  return nullptr;
}

bool clickAt(World& world, const GuiDrawItem* item) {
  if (!item) return false;
  Input& in = world.input();
  // The position is worked out before any step, because the item does not survive the next pass.
  in.setMousePosition(guiPointerFor(world, world.system<Gui>(), *item));
  in.setMouseButton(0, true);
  // Press and release need separate frames so that one pass sees the button go down and a later
  // one sees it come up.
  world.step();
  in.setMouseButton(0, false);
  world.step();
  return true;
}

}  // namespace

const GuiDrawItem* findGuiControl(const Gui& gui, std::string_view caption, GuiDrawKind kind) {
  for (const GuiDrawItem& item : gui.drawList())
    if (item.kind == kind && item.text == caption) return &item;
  return nullptr;
}

const GuiDrawItem* findGuiControlAt(const Gui& gui, Rect rect, int window) {
  if (window != GuiDrawItem::kNoWindow) {
    const GuiDrawItem* w = windowItem(gui, window);
    if (!w) return nullptr;
    // Repeats the addition Gui makes when recording, so the exact comparison below can match: (10,
    // 20) in a window at (100, 50) becomes (110, 70).
    rect.x += w->rect.x;
    rect.y += w->rect.y;
  }
  const GuiDrawItem* other = nullptr;
  for (const GuiDrawItem& item : gui.drawList()) {
    if (item.kind == GuiDrawKind::Window || item.window != window || !(item.rect == rect)) continue;
    if (item.kind == GuiDrawKind::Button || item.kind == GuiDrawKind::TextField) return &item;
    if (!other) other = &item;
  }
  return other;
}

Vec2 guiPointerFor(World& world, const Gui& gui, const GuiDrawItem& item) {
  Rect r = item.rect;
  // A control 40 wide with only its left 10 pixels inside the window is aimed at 5 pixels from its
  // left edge.
  if (item.kind != GuiDrawKind::Window && item.window != GuiDrawItem::kNoWindow)
    if (const GuiDrawItem* w = windowItem(gui, item.window)) r = clipRect(r, w->rect);
  const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  return {centre.x, world.system<Screen>().size().y - centre.y};
}

bool clickGui(World& world, std::string_view caption) {
  return clickAt(world, findGuiControl(world.system<Gui>(), caption));
}

bool clickGuiAt(World& world, Rect rect, int window) {
  return clickAt(world, findGuiControlAt(world.system<Gui>(), rect, window));
}

}  // namespace engine
