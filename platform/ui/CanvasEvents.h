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
//
// The elements that may take a press are kept in drawing order, topmost first, with the
// rectangles and canvases above each; a press walks them down to the first it falls on.
// The order is made again when an image, button, hold button, rectangle or canvas joins or
// leaves play, or an object in play changes parent; flags, positions and sizes are read
// afresh at every press.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

class Button;
class Canvas;
class HoldButton;
class Image;
class RectTransform;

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

  // An object with something that can take a press, and a rectangle.
  struct Pressable {
    GameObject* object;
    const RectTransform* rect;
    std::uint32_t firstTaker, takers;      // its images, buttons and hold buttons in takers_
    std::uint32_t firstAnchor, anchors;    // the rectangles its place adds up, in anchors_
    std::uint32_t firstCanvas, canvases;   // the canvases on it and above it, in canvases_
  };
  void refreshOrder() const;
  // Whether the press falls on it and it takes presses now (read afresh).
  bool takesPress(const Pressable& p, Vec2 point, Vec2 screenCentre) const;

  void deliver(const Event& e);
  void pointerDown(Vec2 point);
  void pointerUp(Vec2 point);
  void advanceFades();

  World& world_;
  std::vector<Event> queued_;
  Ref<Button> pressedButton_;
  Ref<HoldButton> pressedHold_;
  std::vector<Ref<Image>> fades_;
  // Drawing order, topmost first, and what it was made from.
  mutable std::vector<Pressable> order_;
  mutable std::vector<Component*> takers_;
  mutable std::vector<const RectTransform*> anchors_;
  mutable std::vector<const Canvas*> canvases_;
  mutable std::array<std::uint64_t, 6> orderStamps_{};
  mutable bool ordered_ = false;
};

// The same on the world's canvas events (made on first use).
bool clickButton(World& world, std::string_view name);
bool pressHold(World& world, std::string_view name);
bool releaseHold(World& world, std::string_view name);

}  // namespace engine
