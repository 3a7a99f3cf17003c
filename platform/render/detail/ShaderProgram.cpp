/*
 * Compiles two shader sources and links them into one GL program, which the object owns until its
 * destructor deletes it. Construction either yields a linked program or throws with the driver's
 * log.
 */
#include "platform/render/detail/ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace engine::detail {

namespace {

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are merely marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program has to be deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("shaders do not link: ") + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

}  // namespace engine::detail
