#pragma once
// An OpenGL 3.3 core context with no window and no display (EGL on Mesa's surfaceless
// platform, which falls back to the software renderer), drawing into a framebuffer of a
// fixed size that can be read back as a picture. Made current on creation.
#include <memory>
#include <string>

#include "platform/render/Picture.h"

namespace engine {

class OffscreenTarget {
 public:
  // Null, with the reason, when no context can be made here.
  static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string& error);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The renderer's name as the driver gives it ("llvmpipe ...").
  std::string rendererName() const;

  void makeCurrent();
  // Waits for the drawing to finish and reads the framebuffer.
  Picture read() const;
  // Waits for the drawing to finish (for timing).
  void finish() const;

 private:
  struct Handles;
  OffscreenTarget(int width, int height, std::unique_ptr<Handles> handles);
  int width_, height_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace engine
