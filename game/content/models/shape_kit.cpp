/*
 * Builds meshes and 2D outlines for the models from a few numbers. limb, dome and openCylinder
 * describe a profile of radius, height and normal and leave the sweep round y to eng::latheMesh;
 * tube and prism place their own vertices and pass triangles to addFacing, which picks the winding
 * from the vertex normals. The outline functions return loops round the origin, as prism expects.
 * withoutHidden and boxFaces filter finished meshes through keptTriangles.
 */
#include "game/content/models/shape_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_shapes.h"

namespace models {

namespace {

constexpr float kTwoPi = 6.2831855f;

// Adds (a, b, c) wound toward its vertices' normals.
void addFacing(eng::MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const eng::vec3 pa = m.vertices[a].position;
  const eng::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  // The cross product's length is twice the area, so this drops collapsed triangles, such as those
  // between two zero-radius rings of a tube, which have no side to face.
  if (glm::dot(face, face) < 1e-16f) return;
  const eng::vec3 normals = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, normals) >= 0.0f) m.addTriangle(a, b, c);
  else m.addTriangle(a, c, b);
}

eng::vec3 anyPerpendicular(eng::vec3 v) {
  // A cross product with a nearly parallel axis would be close to zero and could not be normalized
  // reliably. The 0.9 test needs v to have unit length.
  const eng::vec3 axis = std::fabs(v.y) < 0.9f ? eng::vec3(0, 1, 0) : eng::vec3(1, 0, 0);
  return glm::normalize(glm::cross(v, axis));
}

}  // namespace

eng::MeshData tinted(eng::MeshData mesh, eng::vec4 color) {
  mesh.setColor(color);
  return mesh;
}

// The capsule is built upright from the origin, as two half spheres whose equators the lathe joins
// with a tapered wall, then turned from +y toward b and moved to a. It reaches ra beyond a and rb
// beyond b.
eng::MeshData limb(eng::vec3 a, eng::vec3 b, float ra, float rb, int sides, int rings) {
  const float length = glm::distance(a, b);
  ra = std::max(ra, 0.0f);
  rb = std::max(rb, 0.0f);
  rings = std::max(rings, 1);
  const auto ringCount = static_cast<float>(rings);
  std::vector<eng::ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {  // lower half sphere, pole to equator
    const float t = -eng::kPi / 2 + (eng::kPi / 2) * static_cast<float>(k) / ringCount;
    const eng::vec2 n(std::cos(t), std::sin(t));
    profile.push_back({n * ra, n});
  }
  for (int k = 0; k <= rings; ++k) {  // upper half sphere, equator to pole
    const float t = (eng::kPi / 2) * static_cast<float>(k) / ringCount;
    const eng::vec2 n(std::cos(t), std::sin(t));
    profile.push_back({n * rb + eng::vec2(0, length), n});
  }
  eng::MeshData along = eng::latheMesh(profile, sides);
  const eng::vec3 dir = length > 1e-6f ? (b - a) / length : eng::vec3(0, 1, 0);
  eng::MeshData out;
  out.append(along, eng::trs(a, eng::fromToRotation({0, 1, 0}, dir), eng::vec3(1.0f)));
  return out;
}

eng::MeshData tube(std::span<const eng::vec3> points, std::span<const float> radii, int sides) {
  eng::MeshData m;
  if (points.size() < 2 || radii.empty()) return m;
  sides = std::max(sides, 3);
  // A short list repeats its last radius, so a single value gives a tube of constant width.
  auto radiusAt = [&](std::size_t i) { return std::max(radii[std::min(i, radii.size() - 1)], 0.0f); };
  eng::vec3 normal{0.0f};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const eng::vec3 prev = points[i == 0 ? 0 : i - 1];
    const eng::vec3 next = points[std::min(i + 1, points.size() - 1)];
    eng::vec3 t = next - prev;
    // The tangent spans both neighbours, or the point and its one neighbour at the ends; if those
    // coincide, up replaces a direction that can't be normalized.
    t = glm::length(t) > 1e-7f ? glm::normalize(t) : eng::vec3(0, 1, 0);
    // Parallel transport keeps the rings from twisting along the path.
    normal = i == 0 ? anyPerpendicular(t) : normal - t * glm::dot(normal, t);
    // Almost nothing is left of the carried normal when the path has turned onto it, so a new one
    // is chosen.
    if (glm::length(normal) < 1e-5f) normal = anyPerpendicular(t);
    normal = glm::normalize(normal);
    const eng::vec3 binormal = glm::cross(t, normal);
    for (int s = 0; s <= sides; ++s) {
      // The last column repeats the first as the seam; s % sides makes its angle exactly 0, so
      // both positions match.
      const float phi = kTwoPi * static_cast<float>(s % sides) / static_cast<float>(sides);
      const eng::vec3 n = normal * std::cos(phi) + binormal * std::sin(phi);
      m.addVertex(points[i] + n * radiusAt(i), n);
    }
  }
  const auto cols = static_cast<std::uint32_t>(sides + 1);
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
      // Rings start at vertex 0 with sides + 1 vertices each: for 6 sides, i = 1 and s = 2 give 9,
      // 10, 16 and 17.
      const std::uint32_t v00 = i * cols + s, v01 = v00 + 1, v10 = v00 + cols, v11 = v10 + 1;
      addFacing(m, v00, v10, v11);
      addFacing(m, v00, v11, v01);
    }
  }
  m.append(eng::sphereMesh(radiusAt(0), sides, std::max(sides / 2, 4)), eng::trs(points.front(), {1, 0, 0, 0}, eng::vec3(1)));
  m.append(eng::sphereMesh(radiusAt(points.size() - 1), sides, std::max(sides / 2, 4)),
           eng::trs(points.back(), {1, 0, 0, 0}, eng::vec3(1)));
  return m;
}

eng::MeshData dome(float radius, int segments, int rings, float belowDeg) {
  rings = std::max(rings, 1);
  const float lowest = -std::clamp(belowDeg, 0.0f, 90.0f) * eng::kDeg2Rad;
  std::vector<eng::ProfilePoint> profile;
  auto ring = [&](float t) {
    const eng::vec2 n(std::cos(t), std::sin(t));
    profile.push_back({n * std::max(radius, 0.0f), n});
  };
  // The equator is a ring of its own, so the outline keeps its full size.
  for (int k = 0; k <= rings; ++k) ring(eng::kPi / 2 * (1.0f - static_cast<float>(k) / static_cast<float>(rings)));
  // One ring closes the part below the equator: for radius 1 and 30 degrees it lies at radius 0.87
  // and height -0.5.
  if (lowest < 0.0f) ring(lowest);
  return eng::latheMesh(profile, segments);
}

namespace {

// `mesh` with only the triangles `keep` picks (by their first index), and
// only the vertices those use.
eng::MeshData keptTriangles(const eng::MeshData& mesh, const std::function<bool(std::size_t)>& keep) {
  constexpr std::uint32_t kUnused = ~0u;
  std::vector<std::uint32_t> remap(mesh.vertices.size(), kUnused);
  eng::MeshData out;
  // Copies a vertex the first time it is needed and returns the same new index afterwards, so kept
  // triangles still share vertices. If the first kept triangle is 5, 9, 2, it becomes 0, 1, 2.
  auto use = [&](std::uint32_t v) {
    if (remap[v] == kUnused) {
      remap[v] = static_cast<std::uint32_t>(out.vertices.size());
      out.vertices.push_back(mesh.vertices[v]);
    }
    return remap[v];
  };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (!keep(t)) continue;
    for (int k = 0; k < 3; ++k) out.indices.push_back(use(mesh.indices[t + static_cast<std::size_t>(k)]));
  }
  return out;
}

}  // namespace

eng::MeshData withoutHidden(const eng::MeshData& mesh, const std::function<bool(eng::vec3)>& hidden) {
  std::vector<char> inside(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) inside[i] = hidden(mesh.vertices[i].position) ? 1 : 0;
  return keptTriangles(mesh, [&](std::size_t t) {
    // A triangle goes only if all three corners are hidden, so one that crosses the border stays
    // whole. Its middle isn't tested; in a convex region, corners inside mean the whole triangle
    // is inside.
    return !(inside[mesh.indices[t]] && inside[mesh.indices[t + 1]] && inside[mesh.indices[t + 2]]);
  });
}

eng::MeshData boxFaces(eng::vec3 size, unsigned faces) {
  const eng::MeshData box = eng::boxMesh(size);
  // Every corner of a box's face carries the face's normal.
  auto faceOf = [](eng::vec3 n) {
    if (n.x > 0.5f) return kRight;
    if (n.x < -0.5f) return kLeft;
    if (n.y > 0.5f) return kTop;
    if (n.y < -0.5f) return kBottom;
    return n.z > 0.0f ? kFront : kBack;
  };
  return keptTriangles(box, [&](std::size_t t) { return (faces & faceOf(box.vertices[box.indices[t]].normal)) != 0; });
}

eng::MeshData openCylinder(float bottomRadius, float topRadius, float height, int segments, bool lid) {
  // At right angles to the wall, which runs along (topRadius - bottomRadius, height): radii 0.5
  // and 0.3 with height 1 give (1, 0.2), leaning up.
  const eng::vec2 side(height, bottomRadius - topRadius);
  std::vector<eng::ProfilePoint> profile = {{{bottomRadius, 0}, side}, {{topRadius, height}, side}};
  if (lid) {
    profile.push_back({{topRadius, height}, {0, 1}});
    profile.push_back({{0, height}, {0, 1}});
  }
  return eng::latheMesh(profile, segments);
}

// The faces are fans from the origin and the wall normals are turned away from it, so the outline
// must surround the origin with every point visible from there. It may run either way round, and
// its last point is joined to the first here.
eng::MeshData prism(std::span<const eng::vec2> outline, float depth) {
  eng::MeshData m;
  if (outline.size() < 3) return m;
  const float h = std::max(depth, 0.0f) * 0.5f;
  const auto n = static_cast<std::uint32_t>(outline.size());
  for (float side : {-1.0f, 1.0f}) {  // -z front, +z back: a fan from the centre
    const eng::vec3 normal(0, 0, side);
    const std::uint32_t centre = m.addVertex({0, 0, side * h}, normal);
    for (const eng::vec2& p : outline) m.addVertex({p.x, p.y, side * h}, normal);
    for (std::uint32_t i = 0; i < n; ++i) addFacing(m, centre, centre + 1 + i, centre + 1 + (i + 1) % n);
  }
  for (std::uint32_t i = 0; i < n; ++i) {  // hard-edged walls
    const eng::vec2 a = outline[i], b = outline[(i + 1) % n];
    eng::vec2 edge = b - a;
    if (glm::length(edge) < 1e-7f) continue;
    eng::vec3 normal = glm::normalize(eng::vec3(edge.y, -edge.x, 0));
    const eng::vec2 mid = (a + b) * 0.5f;
    if (glm::dot(eng::vec2(normal), mid) < 0.0f) normal = -normal;  // point away from the centre
    const std::uint32_t v = m.addVertex({a, -h}, normal);
    m.addVertex({b, -h}, normal);
    m.addVertex({b, h}, normal);
    m.addVertex({a, h}, normal);
    addFacing(m, v, v + 1, v + 2);
    addFacing(m, v, v + 2, v + 3);
  }
  return m;
}

std::vector<eng::vec2> starOutline(int points, float outer, float inner) {
  points = std::max(points, 3);
  std::vector<eng::vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    // The first tip is at the top; five points give ten corners 36 degrees apart, outer and inner
    // by turns.
    const float a = eng::kPi / 2 + eng::kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::vector<eng::vec2> circleOutline(float radius, int segments) {
  segments = std::max(segments, 3);
  std::vector<eng::vec2> out;
  for (int i = 0; i < segments; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

std::vector<eng::vec2> plusOutline(float size, float thickness) {
  const float s = size * 0.5f, t = thickness * 0.5f;
  return {{t, -s}, {t, -t}, {s, -t}, {s, t}, {t, t}, {t, s}, {-t, s}, {-t, t}, {-s, t}, {-s, -t}, {-t, -t}, {-t, -s}};
}

std::vector<eng::vec2> gearOutline(int teeth, float outer, float inner) {
  teeth = std::max(teeth, 3);
  std::vector<eng::vec2> out;
  // Each tooth: a sharp leading edge up to the tip, then a slope back down.
  for (int i = 0; i < teeth; ++i) {
    const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(teeth);
    const float step = kTwoPi / static_cast<float>(teeth);
    out.push_back({inner * std::cos(a0), inner * std::sin(a0)});
    out.push_back({outer * std::cos(a0 + step * 0.1f), outer * std::sin(a0 + step * 0.1f)});
    // For the saw's 18 teeth with radii 0.6 and 0.5, a step is 20 degrees: root at 0, tip at 2,
    // this point at 14 with radius 0.535, next root at 20.
    out.push_back({(inner + (outer - inner) * 0.35f) * std::cos(a0 + step * 0.7f),
                   (inner + (outer - inner) * 0.35f) * std::sin(a0 + step * 0.7f)});
  }
  return out;
}

}  // namespace models
