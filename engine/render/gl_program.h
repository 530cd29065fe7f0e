// GlProgram: one linked GLSL ES 3.00 program; GL object helpers.
//
// Internal to engine/render (the only module that includes GLES headers).
// Shader sources are given without the version line: every program gets
// "#version 300 es" and high precision, so the same text serves GLES 3 and
// WebGL2. A compile or link failure throws std::runtime_error carrying the
// program's name and the driver's log. Needs a current context; destroy it
// while the context is still current.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  GlProgram& operator=(GlProgram&& o) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }
  // -1 when the uniform is absent or optimised away (GL ignores -1).
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// Throws std::runtime_error naming `where` when GL reports an error.
void checkGl(const char* where);

}  // namespace eng
