/*
 * Builds, merges and checks triangle meshes in plain arrays. append() bakes a transform and tint
 * into copies of another mesh's vertices and shifts its indices to match. The building methods
 * accept indices unchecked; validate() is where bad ones are found.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Room for `more`, growing geometrically: a mesh built from many small parts
// copies its arrays a few times, not once a part.
template <class T>
void makeRoom(std::vector<T>& v, std::size_t more) {
  // With 90 elements, capacity 100 and 20 more to come, this reserves 200, not just 110.
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, v.capacity() * 2));
}
}  // namespace

std::uint32_t MeshData::addVertex(vec3 position, vec3 normal, vec4 color) {
  vertices.push_back({position, normal, color});
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

MeshData& MeshData::append(const MeshData& part, const mat4& transform, vec4 tint) {
  // Taken before any vertex is added: on a mesh of 10 vertices, the part's index 2 becomes 12.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, but
  // not at unit length, so each is normalised below. One that comes out with zero length is
  // replaced by the part's own normal instead of being divided by zero.
  const mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  makeRoom(vertices, part.vertices.size());
  for (const Vertex& v : part.vertices) {
    const vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    vertices.push_back({vec3(transform * vec4(v.position, 1.0f)), len > 0.0f ? n / len : v.normal,
                        v.color * tint});
  }
  makeRoom(indices, part.indices.size());
  // One or two indices left over after the last full triangle are dropped.
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    // A mirror turns the winding inside out; swapping two corners restores it.
    const std::uint32_t a = part.indices[i] + base;
    const std::uint32_t b = part.indices[i + 1] + base;
    const std::uint32_t c = part.indices[i + 2] + base;
    if (mirrored) addTriangle(a, c, b);
    else addTriangle(a, b, c);
  }
  return *this;
}

MeshData& MeshData::setColor(vec4 color) {
  for (Vertex& v : vertices) v.color = color;
  return *this;
}

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Bounds b{vertices[0].position, vertices[0].position};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

bool MeshData::validate(std::string* error) const {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (indices.size() % 3 != 0) {
    return fail("mesh has " + std::to_string(indices.size()) + " indices, not a multiple of 3");
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return fail("mesh index " + std::to_string(i) + " is " + std::to_string(indices[i]) + " but there are only " +
                  std::to_string(vertices.size()) + " vertices");
    }
  }
  // Normals and colours are not checked, only positions.
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const vec3 p = vertices[i].position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return fail("mesh vertex " + std::to_string(i) + " has a position that is not finite");
    }
  }
  if (standIn) {
    std::string why;
    if (!standIn->validate(&why)) return fail("stand-in: " + why);
  }
  return true;
}

}  // namespace eng
