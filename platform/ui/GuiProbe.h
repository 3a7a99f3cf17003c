#pragma once
// Finding and clicking immediate-mode GUI controls from the outside (tests, the autoplayer),
// through what the last GUI pass drew and through the world's input, as a player would.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"

namespace engine {

// The first control of this kind with this caption in the last pass; null when none.
const GuiDrawItem* findGuiControl(const Gui& gui, std::string_view caption, GuiDrawKind kind = GuiDrawKind::Button);
// The control drawn at this rectangle, relative to `window` when one is given (a button or
// text field first, else any other item); null when none.
const GuiDrawItem* findGuiControlAt(const Gui& gui, Rect rect, int window = GuiDrawItem::kNoWindow);
// Where the input's pointer (pixels from the bottom left) hits the control: the centre of
// the part of it that its window shows.
Vec2 guiPointerFor(World& world, const Gui& gui, const GuiDrawItem& item);

// Puts the pointer on the control, presses, runs a frame, releases, runs a frame: the
// click is reported in the second frame's pass. False (and no frame run) when the last
// pass drew no such control.
bool clickGui(World& world, std::string_view caption);
bool clickGuiAt(World& world, Rect rect, int window = GuiDrawItem::kNoWindow);

}  // namespace engine
