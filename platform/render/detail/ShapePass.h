#pragma once
// The scene pass: the shape list drawn from one camera, flat-shaded with one sun light, with
// the shadows of solid shapes flattened onto the ground. One instanced draw per mesh and kind.
#include <array>

#include <glm/mat4x4.hpp>

#include "platform/render/detail/Gl.h"
#include "platform/render/detail/ShaderProgram.h"
#include "platform/render/detail/ShapeList.h"

namespace engine::detail {

struct ViewSetup {
  glm::mat4 viewProjection{1.0f};
  Vec3 eye{0, 0, 0};
  Vec3 forward{0, 0, 1};
  bool orthographic = false;
};

class ShapePass {
 public:
  ShapePass();
  ~ShapePass();
  ShapePass(const ShapePass&) = delete;
  ShapePass& operator=(const ShapePass&) = delete;

  // Draws into the bound framebuffer's current viewport; returns the draw calls made.
  int draw(const ShapeList& shapes, const ViewSetup& view);

 private:
  struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  enum class Style { Lit, Flat };

  int drawList(const std::vector<ShapeInstance>& list, Mesh mesh, GLsizeiptr& offset);
  void setStyle(Style style, Color flat);

  ShaderProgram program_;
  std::array<MeshBuffers, kMeshCount> meshes_;
  GLuint instances_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  GLint uViewProj_, uShadow_, uEye_, uForward_, uOrtho_, uSun_, uFlat_, uFlatColor_;
};

}  // namespace engine::detail
