#pragma once
// Delivers canvas UI events (clicks, hold presses and releases) before the frame calls of
// the frame in which they happen, and runs image fades.
//
// Pointer presses come from the world's input (mouse button 0 at its position, pixels from
// the bottom left). A press goes to the topmost element under the pointer (the last in
// hierarchy order): an image, button or hold button with a rectangle, shown and enabled;
// the nearest button or hold button on it or above it takes the press, and an image without
// one swallows it. A button clicks when the press is released over it; a hold button
// releases when the press ends, wherever the pointer is.
//
// Tests and the autoplayer queue events by object name with clickButton, pressHold and
// releaseHold; the next frame delivers them.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

class Button;
class HoldButton;
class Image;

class CanvasEvents : public WorldSystem {
 public:
  explicit CanvasEvents(World& world);

  void beforeUpdate() override;

  // Queue an event for the next frame. False (with a console line) when no shown,
  // interactable button (or, for a release, no held hold button) has that object name.
  bool clickButton(std::string_view name);
  bool pressHold(std::string_view name);
  bool releaseHold(std::string_view name);

  // The button or hold button that a press at this point (pixels from the bottom left) goes
  // to; null when none, or when an image without one lies on top.
  Component* pressTarget(Vec2 point) const;

  // Called by an image that starts a fade (once per image is kept).
  void watchFade(Image& image);

 private:
  enum class EventKind { Click, Press, Release };
  struct Event {
    EventKind kind;
    Ref<Button> button;
    Ref<HoldButton> hold;
  };

  void deliver(const Event& e);
  void pointerDown(Vec2 point);
  void pointerUp(Vec2 point);
  void advanceFades();

  World& world_;
  std::vector<Event> queued_;
  Ref<Button> pressedButton_;
  Ref<HoldButton> pressedHold_;
  std::vector<Ref<Image>> fades_;
};

// The same on the world's canvas events (made on first use).
bool clickButton(World& world, std::string_view name);
bool pressHold(World& world, std::string_view name);
bool releaseHold(World& world, std::string_view name);

}  // namespace engine
