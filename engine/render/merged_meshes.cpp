#include "engine/render/merged_meshes.h"

#include <cstddef>

namespace eng {

MergedMeshes::MergedMeshes() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const std::pair<GLuint, std::size_t> attributes[] = {{0, offsetof(Vertex, position)},
                                                       {1, offsetof(Vertex, normal)},
                                                       {2, offsetof(Vertex, color)},
                                                       {9, offsetof(Vertex, emission)}};
  for (const auto& [location, offset] : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, location == 0 || location == 1 ? 3 : 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
  }
  glBindVertexArray(0);
}

MergedMeshes::~MergedMeshes() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void MergedMeshes::refresh() {
  bool sameItems = now_.size() == slots_.size();
  for (std::size_t i = 0; sameItems && i < now_.size(); ++i) {
    const VisibleMesh& v = now_[i];
    const Slot& slot = slots_[i];
    sameItems = slot.stamp == v.mesh->stamp && slot.mirrored == v.mirrored &&
                slot.doubleSided == v.item->material.doubleSided;
  }
  if (!sameItems) {
    vertices_.clear();
    for (auto& list : indices_) list.clear();
    slots_.clear();
    for (const VisibleMesh& v : now_) append(v);
    rebuilt_ = true;
    dirty_.clear();
    return;
  }
  for (std::size_t i = 0; i < now_.size(); ++i) {
    const VisibleMesh& v = now_[i];
    Slot& slot = slots_[i];
    const Material& mat = v.item->material;
    if (slot.model == v.item->model && slot.color == mat.color && slot.emission == shaderEmission(mat)) continue;
    write(v, slot);
    const auto end = slot.base + static_cast<std::uint32_t>(v.mesh->vertices.size());
    if (!dirty_.empty() && dirty_.back().second == slot.base) {
      dirty_.back().second = end;  // next to the last one: one upload
    } else {
      dirty_.emplace_back(slot.base, end);
    }
  }
}

// Moves one item's mesh into world space (normals as the shader turns them)
// with its material in every vertex, at slot.base.
void MergedMeshes::write(const VisibleMesh& v, Slot& slot) {
  const mat4& model = v.item->model;
  const mat3 m(model);
  const mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const float side = v.mirrored ? -1.0f : 1.0f;
  const Material& mat = v.item->material;
  slot.model = model;
  slot.color = mat.color;
  slot.emission = shaderEmission(mat);
  Vertex* out = vertices_.data() + slot.base;
  for (const GpuVertex& g : v.mesh->vertices) {
    const vec3 p(g.position[0], g.position[1], g.position[2]);
    const vec3 n(g.normal[0], g.normal[1], g.normal[2]);
    const vec4 c = vec4(g.color[0], g.color[1], g.color[2], g.color[3]) * (1.0f / 255.0f);
    *out++ = {vec3(model * vec4(p, 1.0f)), cofactor * n * side, c * mat.color, slot.emission};
  }
}

// Adds one item at the end of the buffer; a mirrored item's triangles are
// turned round so every merged triangle is clockwise from its front.
void MergedMeshes::append(const VisibleMesh& v) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(base + v.mesh->vertices.size());
  Slot& slot = slots_.emplace_back();
  slot.stamp = v.mesh->stamp;
  slot.base = base;
  slot.mirrored = v.mirrored;
  slot.doubleSided = v.item->material.doubleSided;
  write(v, slot);
  std::vector<std::uint32_t>& out = indices_[slot.doubleSided ? 1 : 0];
  const std::vector<std::uint32_t>& in = v.mesh->indices;
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    out.push_back(base + in[t]);
    out.push_back(base + in[t + (v.mirrored ? 2 : 1)]);
    out.push_back(base + in[t + (v.mirrored ? 1 : 2)]);
  }
}

void MergedMeshes::draw(const PassContext& ctx) {
  if (now_.empty() || slots_.empty()) return;
  // The per-instance attributes are off here and read these values instead:
  // an identity model matrix, white and no emission.
  glVertexAttrib4f(3, 1, 0, 0, 0);
  glVertexAttrib4f(4, 0, 1, 0, 0);
  glVertexAttrib4f(5, 0, 0, 1, 0);
  glVertexAttrib4f(6, 0, 0, 0, 1);
  glVertexAttrib4f(7, 1, 1, 1, 1);
  glVertexAttrib4f(8, 0, 0, 0, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const std::size_t oneSided = indices_[0].size() * sizeof(std::uint32_t);
  const std::size_t twoSided = indices_[1].size() * sizeof(std::uint32_t);
  if (rebuilt_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(oneSided + twoSided), nullptr, GL_DYNAMIC_DRAW);
    // Never a zero-length upload: WebGL reads a length of 0 as "the rest of
    // the source", the whole heap, and refuses it.
    if (oneSided > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(oneSided), indices_[0].data());
    }
    if (twoSided > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(oneSided), static_cast<GLsizeiptr>(twoSided),
                      indices_[1].data());
    }
    rebuilt_ = false;
  }
  for (const auto& [first, end] : dirty_) {
    if (end <= first) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
                    static_cast<GLsizeiptr>((end - first) * sizeof(Vertex)), vertices_.data() + first);
  }
  dirty_.clear();
  glFrontFace(GL_CW);
  for (int sides = 0; sides < 2; ++sides) {
    const auto count = static_cast<GLsizei>(indices_[sides].size());
    if (count == 0) continue;
    if (sides == 1) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(sides == 1 ? oneSided : 0));
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += count / 3;
  }
  ctx.stats->itemsDrawn += static_cast<int>(slots_.size());
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

}  // namespace eng
