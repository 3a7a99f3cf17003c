#pragma once
// A linked vertex and fragment shader pair. A source that does not compile is a fault of
// this engine, never of game data, so it throws with the driver's log.
#include "platform/render/detail/Gl.h"

namespace engine::detail {

class ShaderProgram {
 public:
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine::detail
