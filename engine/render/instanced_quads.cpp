/*
 * Draws quads from six fixed corners and a buffer of per-instance floats that each draw refills.
 * The constructor records the whole attribute layout in the VAO, so draw() only uploads and binds.
 * The caller's data must follow the component counts given at construction.
 */
#include "engine/render/instanced_quads.h"

namespace eng {

InstancedQuads::InstancedQuads(std::initializer_list<int> instanceComponents) {
  // Counts {3, 1, 1} give 5 floats, a stride of 20 bytes and offsets 0, 12 and 16 at locations 1
  // to 3.
  for (int c : instanceComponents) floatsPerInstance_ += c;
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(floatsPerInstance_ * sizeof(float));
  GLuint location = 1;
  std::size_t offset = 0;
  for (int c : instanceComponents) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // Advances once per instance; the corner attribute keeps divisor 0 and steps through all six
    // vertices each time.
    glVertexAttribDivisor(location, 1);
    offset += static_cast<std::size_t>(c) * sizeof(float);
    ++location;
  }
  glBindVertexArray(0);
}

InstancedQuads::~InstancedQuads() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
}

void InstancedQuads::draw(const float* data, int count, FrameStats& stats) {
  if (count <= 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * floatsPerInstance_ * sizeof(float)), data,
               GL_STREAM_DRAW);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glBindVertexArray(0);
  ++stats.drawCalls;
  stats.triangles += 2 * count;
}

}  // namespace eng
