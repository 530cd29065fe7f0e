#include "engine/render/mesh_instancing.h"

#include <algorithm>
#include <cstddef>

namespace eng {

MeshInstancing::MeshInstancing() { glGenBuffers(1, &buffer_); }

MeshInstancing::~MeshInstancing() { glDeleteBuffers(1, &buffer_); }

void MeshInstancing::attach() const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint loc = 3; loc <= 8; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  bindInstances(0);
}

// Points the per-instance attributes of the bound VAO at instance `first`
// (GLES 3.0 has no base-instance draw).
void MeshInstancing::bindInstances(int first) const {
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
  for (int c = 0; c < 4; ++c) {
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(vec4)));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, emission)));
}

void MeshInstancing::clear() {
  instances_.clear();
  batches_.clear();
}

void MeshInstancing::add(std::span<const VisibleMesh> run) {
  const VisibleMesh& front = run.front();
  batches_.push_back({front.mesh, static_cast<int>(instances_.size()), static_cast<int>(run.size()), front.depth,
                      front.item->material.doubleSided, front.mirrored});
  for (const VisibleMesh& v : run) {
    const Material& mat = v.item->material;
    instances_.push_back({v.item->model, mat.color, shaderEmission(mat)});
  }
}

void MeshInstancing::sortNearestFirst() {
  // (std::sort with a full tie-break: stable_sort would allocate every frame.)
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
  });
}

void MeshInstancing::draw(const PassContext& ctx) {
  if (instances_.empty()) return;
  const std::size_t bytes = instances_.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Orphan the old storage so the driver need not wait for the last frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

  for (const Batch& b : batches_) {
    if (b.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    // Our triangles are clockwise on screen from their front (left-handed
    // world); a mirrored model matrix turns them around.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(b.mesh->vao);
    bindInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += b.mesh->indexCount / 3 * b.count;
    ctx.stats->itemsDrawn += b.count;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

}  // namespace eng
