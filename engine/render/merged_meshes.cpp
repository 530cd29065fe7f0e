#include "engine/render/merged_meshes.h"

#include <algorithm>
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
  // At most a table's worth of each: they never grow during play.
  now_.reserve(kMaxItems);
  blockOf_.reserve(kMaxItems);
  blocks_.reserve(kMaxItems);
  taken_.reserve(kMaxItems);
  table_.reserve(kMaxItems);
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
  if (assignBlocks()) {
    listIndices();
    indicesChanged_ = true;
  }
  for (std::size_t i = 0; i < now_.size(); ++i) {
    const Entry e = entryOf(*now_[i].item);
    Entry& kept = table_[blockOf_[i]];
    if (std::memcmp(&e, &kept, sizeof(Entry)) == 0) continue;
    kept = e;
    tableChanged_ = true;
  }
}

bool MergedMeshes::assignBlocks() {
  bool same = blockOf_.size() == now_.size();
  for (std::size_t i = 0; same && i < now_.size(); ++i) same = fits(blocks_[blockOf_[i]], now_[i]);
  if (same) return false;
  taken_.assign(blocks_.size(), false);
  blockOf_.assign(now_.size(), kNoBlock);
  std::size_t missing = 0, missingVertices = 0, missingIndices = 0, next = 0;
  for (std::size_t i = 0; i < now_.size(); ++i) {
    // From the block after the last one taken: items mostly keep their order.
    for (std::size_t k = 0; k < blocks_.size() && blockOf_[i] == kNoBlock; ++k) {
      const std::size_t b = (next + k) % blocks_.size();
      if (taken_[b] || !fits(blocks_[b], now_[i])) continue;
      taken_[b] = true;
      blockOf_[i] = static_cast<std::uint16_t>(b);
      next = b + 1;
    }
    if (blockOf_[i] == kNoBlock) {
      ++missing;
      missingVertices += now_[i].mesh->vertices.size();
      missingIndices += now_[i].mesh->indices.size();
    }
  }
  // No room for the new ones in the table, or none in the lists without
  // growing them while free blocks take room: start again with this list
  // alone (the lists grow only for more than they ever held).
  const bool roomy = vertices_.size() + missingVertices <= vertices_.capacity() &&
                     blockIndices_.size() + missingIndices <= blockIndices_.capacity();
  if (blocks_.size() + missing > kMaxItems || (!roomy && blocks_.size() > now_.size() - missing)) {
    blocks_.clear();
    table_.clear();
    vertices_.clear();
    blockIndices_.clear();
    uploaded_ = 0;
    blockOf_.assign(now_.size(), kNoBlock);
  }
  for (std::size_t i = 0; i < now_.size(); ++i) {
    if (blockOf_[i] == kNoBlock) blockOf_[i] = newBlock(now_[i]);
  }
  return true;
}

// Adds one item's vertices at the end of the buffer; a mirrored item's
// triangles are turned round so every merged triangle is clockwise from
// its front.
std::uint16_t MergedMeshes::newBlock(const VisibleMesh& v) {
  const auto block = static_cast<std::uint16_t>(blocks_.size());
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::vector<std::uint32_t>& in = v.mesh->indices;
  const std::size_t count = in.size() / 3 * 3;
  blocks_.push_back({v.mesh->stamp, static_cast<std::uint32_t>(blockIndices_.size()),
                     static_cast<std::uint32_t>(count), v.mirrored, v.item->material.doubleSided});
  table_.push_back(entryOf(*v.item));
  tableChanged_ = true;
  for (const GpuVertex& g : v.mesh->vertices) vertices_.push_back({g, block});
  for (std::size_t t = 0; t < count; t += 3) {
    blockIndices_.push_back(base + in[t]);
    blockIndices_.push_back(base + in[t + (v.mirrored ? 2 : 1)]);
    blockIndices_.push_back(base + in[t + (v.mirrored ? 1 : 2)]);
  }
  return block;
}

void MergedMeshes::listIndices() {
  for (auto& list : indices_) list.clear();
  for (const std::uint16_t b : blockOf_) {
    const Block& block = blocks_[b];
    const auto first = blockIndices_.begin() + block.firstIndex;
    std::vector<std::uint32_t>& out = indices_[block.doubleSided ? 1 : 0];
    out.insert(out.end(), first, first + block.indexCount);
  }
}

void MergedMeshes::draw(const PassContext& ctx) {
  if (now_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertices_.size() > capacity_) {
    capacity_ = std::max(vertices_.size(), 2 * capacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    uploaded_ = 0;
  }
  if (uploaded_ < vertices_.size()) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uploaded_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>((vertices_.size() - uploaded_) * sizeof(Vertex)), vertices_.data() + uploaded_);
    uploaded_ = vertices_.size();
  }
  const std::size_t oneSided = indices_[0].size() * sizeof(std::uint32_t);
  const std::size_t twoSided = indices_[1].size() * sizeof(std::uint32_t);
  if (indicesChanged_) {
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
    indicesChanged_ = false;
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
  ctx.stats->itemsDrawn += static_cast<int>(now_.size());
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

}  // namespace eng
