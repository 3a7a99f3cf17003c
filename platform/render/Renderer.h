#pragma once
// Draws what a world shows into the current OpenGL target (a window or an offscreen
// picture), after the frame: the scene from every active camera into its viewport, by depth
// (the camera the engine says is seen, the highest, last and so on top; on a tie the first
// created is drawn over the later ones), then the canvas UI, then the immediate-mode
// GUI's draw list on top. The canvas and the GUI are laid out on the world's screen size and
// stretched over the target.
//
// Objects are drawn from their ShapeRenderer, else from their colliders: solid shapes lit by
// one sun, trigger zones in faint outline, grounds around the view with the shadows of solid
// shapes on them, and the facing of characters marked. Over the scene the records of
// ScreenDraws: the canvas, the GUI and the simulated banner ad (there are no pictures: a
// sprite shows as a steady colour of its name); texts use one TrueType font.
//
// A GL 3.3 core context must be current while a renderer is made, draws and is destroyed.
#include <memory>

#include "platform/core/World.h"

namespace engine {

class Camera;

struct RenderStats {
  int drawCalls = 0;
  int shapes = 0;  // mesh instances in the scene pass (a capsule is three)
  bool sceneDrawn = false;  // false when no camera is active
};

class Renderer {
 public:
  explicit Renderer(World& world);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the world's last frame into the bound framebuffer of this size in pixels.
  void draw(int width, int height);
  const RenderStats& lastFrame() const { return stats_; }

 private:
  struct Passes;
  void drawScene(int width, int height);
  void drawCamera(const Camera& camera, int width, int height);
  void drawOverlay();

  World& world_;
  std::unique_ptr<Passes> passes_;
  RenderStats stats_;
  bool reportedFont_ = false;
};

}  // namespace engine
