#include "engine/render/merged_meshes.h"

#include <cstddef>
#include <cstring>

namespace eng {

MergedMeshes::MergedMeshes() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &tableBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, mesh) + offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, mesh) + offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, mesh) + offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_SHORT, stride, at(offsetof(Vertex, item)));
  glBindVertexArray(0);
  // The whole block from the start: a draw must never see a smaller buffer
  // than the block it reads.
  glBindBuffer(GL_UNIFORM_BUFFER, tableBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(kMaxItems * sizeof(Entry)), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

MergedMeshes::~MergedMeshes() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &tableBuffer_);
}

MergedMeshes::Entry MergedMeshes::entryOf(const DrawItem& item) {
  const mat4& m = item.model;
  Entry e;
  for (int r = 0; r < 3; ++r) e.rows[r] = vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
  e.color = item.material.color;
  e.emission = shaderEmission(item.material);
  return e;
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
    table_.clear();
    for (const VisibleMesh& v : now_) append(v);
    rebuilt_ = true;
    tableChanged_ = true;
    return;
  }
  for (std::size_t i = 0; i < now_.size(); ++i) {
    const Entry e = entryOf(*now_[i].item);
    if (std::memcmp(&e, &table_[i], sizeof(Entry)) == 0) continue;
    table_[i] = e;
    tableChanged_ = true;
  }
}

// Adds one item at the end of the buffer; a mirrored item's triangles are
// turned round so every merged triangle is clockwise from its front.
void MergedMeshes::append(const VisibleMesh& v) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const auto item = static_cast<std::uint16_t>(slots_.size());
  slots_.push_back({v.mesh->stamp, v.mirrored, v.item->material.doubleSided});
  table_.push_back(entryOf(*v.item));
  for (const GpuVertex& g : v.mesh->vertices) vertices_.push_back({g, item});
  std::vector<std::uint32_t>& out = indices_[v.item->material.doubleSided ? 1 : 0];
  const std::vector<std::uint32_t>& in = v.mesh->indices;
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    out.push_back(base + in[t]);
    out.push_back(base + in[t + (v.mirrored ? 2 : 1)]);
    out.push_back(base + in[t + (v.mirrored ? 1 : 2)]);
  }
}

void MergedMeshes::draw(const PassContext& ctx) {
  if (now_.empty() || slots_.empty()) return;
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
  glBindBuffer(GL_UNIFORM_BUFFER, tableBuffer_);
  if (tableChanged_) {
    // Orphan the old storage so the driver need not wait for the last frame.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(kMaxItems * sizeof(Entry)), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(table_.size() * sizeof(Entry)), table_.data());
    tableChanged_ = false;
  }
  glBindBufferBase(GL_UNIFORM_BUFFER, kTableBinding, tableBuffer_);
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
