/*
 * Coarsens a mesh by vertex clustering, in two passes over the vertices and one over the
 * triangles. The first pass numbers the occupied cubes and sums their positions. The second
 * numbers the combinations of cube, facing and colour, and those numbers index the output
 * vertices. Both numberings come from the same kind of hash table, which has to be reset for each
 * mesh before ids are asked of it. The triangles are then rewritten through the vertex-to-output
 * map.
 */
#include "engine/render/mesh_simplify.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace eng {

// At most half full, so probes stay short.
std::size_t MeshSimplifier::DenseIds::slotsFor(std::size_t most) {
  // The power of two lets idOf wrap a slot with a bit mask: 100 keys ask for 200 slots and get
  // 256.
  return std::bit_ceil(std::max<std::size_t>(most * 2, 16));
}

void MeshSimplifier::DenseIds::reserve(std::size_t most) {
  const std::size_t size = slotsFor(most);
  if (keys_.size() < size) {
    keys_.resize(size);
    ids_.resize(size);
  }
}

// Clears just the slots this mesh will probe. Keys of a bigger earlier mesh may remain past them,
// out of the mask's reach, and ids_ needs no clearing because an id is written together with its
// key.
void MeshSimplifier::DenseIds::reset(std::size_t most) {
  reserve(most);
  const std::size_t size = slotsFor(most);
  std::fill(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(size), kEmpty);
  mask_ = size - 1;
  count_ = 0;
}

// Linear probing, which ends because reset leaves at least half the slots empty. That holds while
// no more than the `most` keys given to reset are added. The key must not be kEmpty; cellKey fills
// 63 bits, so it cannot produce it.
std::uint32_t MeshSimplifier::DenseIds::idOf(std::uint64_t key, bool& added) {
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) & mask_;
  added = keys_[slot] == kEmpty;
  if (added) {
    keys_[slot] = key;
    ids_[slot] = count_++;
  }
  return ids_[slot];
}

namespace {

// 21 bits an axis: cubes up to a million cells from the origin each way.
// (Truncating a positive number is flooring it, and no library call.)
std::uint64_t cellKey(vec3 p, float perCell) {
  // The offset makes negative cells positive, so that -0.6 becomes 1048575.4 and lands in cell
  // 1048575, not in the same cell as +0.6. The sum is a double because a float of this size steps
  // by an eighth.
  constexpr double kOffset = 1 << 20;
  std::uint64_t key = 0;
  for (int k = 0; k < 3; ++k) {
    const auto c = static_cast<std::uint64_t>(std::max(static_cast<double>(p[k] * perCell) + kOffset, 0.0));
    key = key << 21 | (c & 0x1FFFFF);
  }
  return key;
}

// A rough facing: each axis of the normal rounded to halves (125 of them).
std::uint64_t facing(vec3 n) {
  // Three base-5 digits of 0 to 4: (0, 1, 0) gives 2, 4, 2, which is 72. The largest value is 124,
  // which fits the 7 bits simplify leaves for it.
  std::uint64_t f = 0;
  for (int k = 0; k < 3; ++k) f = f * 5 + static_cast<std::uint64_t>(clamp(n[k], -1.0f, 1.0f) * 2.0f + 2.5f);
  return f;
}

std::uint64_t packColor(vec4 c) {
  std::uint64_t out = 0;
  // Eight bits a channel, rounded to nearest, so colours that round to the same bytes count as
  // one.
  for (int k = 0; k < 4; ++k) out = out << 8 | static_cast<std::uint64_t>(clamp01(c[k]) * 255.0f + 0.5f);
  return out;
}

}  // namespace

void MeshSimplifier::reserve(std::size_t vertices) {
  cells_.reserve(vertices);
  vertexIds_.reserve(vertices);
  cellOf_.reserve(vertices);
  remap_.reserve(vertices);
  cellSum_.reserve(vertices);
}

void MeshSimplifier::simplify(const MeshData& mesh, float cell, MeshData& out) {
  out.vertices.clear();
  out.indices.clear();
  // Written as a negation so that a NaN cell also takes the plain copy.
  if (!(cell > 0.0f)) {
    out.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    out.indices.assign(mesh.indices.begin(), mesh.indices.end());
    return;
  }
  const std::size_t n = mesh.vertices.size();
  // Which cube each vertex is in, and each cube's average position.
  cells_.reset(n);
  cellOf_.resize(n);
  cellSum_.clear();
  std::vector<std::uint32_t>& cellOf = cellOf_;
  std::vector<vec4>& cellSum = cellSum_;  // xyz: position sum, w: count
  for (std::size_t i = 0; i < n; ++i) {
    bool added = false;
    const std::uint32_t c = cells_.idOf(cellKey(mesh.vertices[i].position, 1.0f / cell), added);
    // Ids are handed out in order, so a new cube's id is the index of the element appended here.
    if (added) cellSum.emplace_back(0.0f);
    cellOf[i] = c;
    cellSum[c] += vec4(mesh.vertices[i].position, 1.0f);
  }
  // The output vertices: one per (cube, facing, colour).
  vertexIds_.reset(n);
  remap_.resize(n);
  std::vector<std::uint32_t>& remap = remap_;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& v = mesh.vertices[i];
    bool added = false;
    // Colour takes bits 0 to 31, facing 32 to 38, and the cube's id the 25 bits above.
    const std::uint64_t key = static_cast<std::uint64_t>(cellOf[i]) << 39 | facing(v.normal) << 32 | packColor(v.color);
    const std::uint32_t id = vertexIds_.idOf(key, added);
    if (added) out.vertices.push_back({vec3(cellSum[cellOf[i]]) / cellSum[cellOf[i]].w, vec3(0.0f), v.color});
    out.vertices[id].normal += v.normal;
    remap[i] = id;
  }
  for (Vertex& v : out.vertices) {
    const float len = glm::length(v.normal);
    // Normals that sum to zero get +y, as dividing by the length would give NaN.
    v.normal = len > 0.0f ? v.normal / len : vec3(0, 1, 0);
  }
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // Compares cubes, not output ids: two output vertices of one cube can differ in facing or
    // colour yet share a position, which leaves the triangle without area.
    if (cellOf[a] == cellOf[b] || cellOf[b] == cellOf[c] || cellOf[a] == cellOf[c]) continue;
    out.indices.insert(out.indices.end(), {remap[a], remap[b], remap[c]});
  }
}

MeshData simplifiedMesh(const MeshData& mesh, float cell) {
  MeshData out;
  out.indices.reserve(mesh.indices.size());
  MeshSimplifier().simplify(mesh, cell, out);
  return out;
}

}  // namespace eng
