#pragma once
// The flat pass: coloured rectangles, discs and text over the scene, in reference-screen
// pixels from the top left (the GUI's coordinates) stretched over the whole target.
// Triangles are batched; a batch ends when the texture or the clip changes.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/detail/Font.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/ShaderProgram.h"
#include "platform/render/TextLayout.h"

namespace engine::detail {

class FlatPass {
 public:
  explicit FlatPass(Font& font);
  ~FlatPass();
  FlatPass(const FlatPass&) = delete;
  FlatPass& operator=(const FlatPass&) = delete;

  // Starts a pass over a target of this many pixels showing a screen of `screen` pixels.
  void begin(int targetWidth, int targetHeight, Vec2 screen);
  // Ends the pass; returns the draw calls made.
  int end();

  // Clips what follows to `rect` (screen pixels from the top left), or stops clipping.
  void clip(std::optional<Rect> rect);
  void rect(Rect r, Color c);
  void disc(Vec2 centre, float radius, Color c);
  // Laid-out text; the glyphs are baked at the target's pixel size so that a stretched
  // screen stays sharp. False when no font is loaded.
  bool text(const TextLayout& layout, Color c);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  void use(GLuint texture);
  void flush();
  void triangle(const Vertex& a, const Vertex& b, const Vertex& c);

  Font& font_;
  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0, white_ = 0;
  GLint uScreen_, uAlphaTexture_;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  std::optional<Rect> clip_;
  int targetWidth_ = 1, targetHeight_ = 1;
  Vec2 screen_{1, 1};
  int calls_ = 0;
};

}  // namespace engine::detail
