#pragma once
// A desktop window with an OpenGL 3.3 core context (SDL2), and the player's devices:
// keyboard, mouse, touch and game controllers, handed to a LiveInput as they come.
//
// Keys take the engine's names (Input.h). The mouse and the first finger on a touch screen
// are the pointer, mapped from the window onto the reference screen (the window shows the
// screen stretched). A game controller's left stick is "Horizontal" and "Vertical"; its
// buttons are A "Jump", X "Fire1", B "Fire2", Y "Fire3", Start "Submit", Back "Cancel".
//
// Frames are paced to the display's refresh where the driver waits for it, else to a frame
// period of our own.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Picture.h"

namespace engine {

class LiveInput;

class GameWindow {
 public:
  // Null, with the reason, when no window can be opened (no display, no GL 3.3).
  static std::unique_ptr<GameWindow> open(std::string_view title, int width, int height, LiveInput& input,
                                          std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Hands the waiting events to the live input; `screen` is the reference screen's size.
  // False once the player has closed the window.
  bool pollEvents(Vec2 screen);
  // The framebuffer's size in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  // The frame drawn since the last present, read back before it is shown.
  Picture readFrame() const;
  // Shows the frame, then waits out the rest of `frameSeconds` if the swap did not.
  void present(double frameSeconds);

 private:
  struct Handles;
  GameWindow(std::unique_ptr<Handles> handles, LiveInput& input);
  Vec2 toScreen(float windowX, float windowY, Vec2 screen) const;

  std::unique_ptr<Handles> handles_;
  LiveInput& input_;
  std::chrono::steady_clock::time_point lastPresent_;
};

}  // namespace engine
