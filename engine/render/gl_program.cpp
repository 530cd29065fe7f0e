/*
 * Compiles two shader stages, links them into one program and turns driver failures into
 * exceptions that carry the driver's log. A constructor that throws has already deleted the GL
 * objects it made, because no destructor runs for a half-built object. An id_ of 0 means nothing
 * is owned, the state a move leaves behind.
 */
#include "engine/render/gl_program.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {

constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length can be 0 when there is no log; one zero byte still makes a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // GLSL accepts #version only ahead of the other code, so the prelude must be the first part.
  const char* parts[] = {kPrelude, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader '") + name + "' (" +
                             (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile:\n" + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error(std::string("shader '") + name + "' does not link:\n" + log);
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    // Assignment frees the program held so far; without the self check, a self-move would delete
    // the one being kept.
    if (id_) glDeleteProgram(id_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

// GL keeps an error until it is read, so the failing call may lie well before `where`. A
// GL_INVALID_OPERATION prints as 0x0502.
void checkGl(const char* where) {
  const GLenum e = glGetError();
  if (e != GL_NO_ERROR) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    throw std::runtime_error(std::string("GL error ") + code + " in " + where);
  }
}

}  // namespace eng
