/*
 * Builds primitive meshes on the CPU. The sphere, capsule, cylinder, cone and torus only compute a
 * profile, points with normals in the (radius, height) plane, and latheMesh spins it round the y
 * axis; the others place their vertices directly. Apart from the plain box and the quad, which
 * wind by hand, triangles take their winding from the vertex normals, so vertices must be in place
 * before the indices that use them.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr float kTwoPi = 6.2831855f;

// Adds (a, b, c) wound to face its vertices' normals; drops slivers of no area
// (the poles of a sphere, the tip of a cone).
void addTriangleFacing(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const vec3 pa = m.vertices[a].position;
  const vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  // The length of face is twice the triangle's area, and this tests its square, so the cut is at
  // length 1e-7. Right-angled legs of 0.0003 give 9e-8 and are dropped.
  if (glm::dot(face, face) < 1e-14f) return;
  const vec3 normals = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, normals) >= 0.0f) m.addTriangle(a, b, c);
  else m.addTriangle(a, c, b);
}

// A quad grid over `rows` x `cols` vertices laid out row-major from `first`.
void addGrid(MeshData& m, std::uint32_t first, int rows, int cols) {
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j + 1 < cols; ++j) {
      const auto v00 = first + static_cast<std::uint32_t>(i * cols + j);
      const auto v01 = v00 + 1;
      const auto v10 = v00 + static_cast<std::uint32_t>(cols);
      const auto v11 = v10 + 1;
      // Both halves share the v00-v11 diagonal. Where a row shrinks to a pole, one half has no
      // area and is dropped, and the other closes the fan.
      addTriangleFacing(m, v00, v10, v11);
      addTriangleFacing(m, v00, v11, v01);
    }
  }
}

// The six faces of a box as (normal, u, v) with cross(u, v) == normal.
struct Face {
  vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

float dotAbs(vec3 axis, vec3 v) { return std::fabs(glm::dot(axis, v)); }

int atLeast(int v, int lo) { return std::max(v, lo); }
// NaN and infinity become 0; std::max alone would let NaN through.
float nonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}  // namespace

MeshData boxMesh(vec3 size) {
  const vec3 h = glm::max(size, vec3(0.0f)) * 0.5f;
  MeshData m;
  for (const Face& f : kFaces) {
    const float hn = dotAbs(f.n, h), hu = dotAbs(f.u, h), hv = dotAbs(f.v, h);
    const vec3 c = f.n * hn;
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    m.addVertex(c - f.u * hu - f.v * hv, f.n);
    m.addVertex(c + f.u * hu - f.v * hv, f.n);
    m.addVertex(c + f.u * hu + f.v * hv, f.n);
    m.addVertex(c - f.u * hu + f.v * hv, f.n);
    // Going -u-v, +u-v, +u+v turns from u towards v, so with cross(u, v) == n the face is
    // counter-clockwise from outside.
    m.addTriangle(first, first + 1, first + 2);
    m.addTriangle(first, first + 2, first + 3);
  }
  return m;
}

MeshData roundedBoxMesh(vec3 size, float radius, int segments) {
  const vec3 h = glm::max(size, vec3(0.0f)) * 0.5f;
  // Capping at half the shortest side keeps inner from going negative, which the clamp below
  // needs. Size (2, 1, 1) with radius 0.8 gives r 0.5 and inner (0.5, 0, 0).
  const float r = std::min(nonNegative(radius), std::min(h.x, std::min(h.y, h.z)));
  if (r <= 0.0f) return boxMesh(size);
  segments = atLeast(segments, 1);
  const vec3 inner = h - vec3(r);

  // Grid coordinates along one face axis: the corner arc is split into equal
  // angles (tan spacing), the flat middle is a single cell.
  auto axisStops = [&](float in) {
    // For 2 segments: -in - r, -in - 0.414r, -in, in, in + 0.414r, in + r.
    std::vector<float> stops;
    for (int k = segments; k >= 1; --k) stops.push_back(-in - r * std::tan(k * (kPi / 4) / segments));
    stops.push_back(-in);
    if (in > 1e-6f) stops.push_back(in);
    for (int k = 1; k <= segments; ++k) stops.push_back(in + r * std::tan(k * (kPi / 4) / segments));
    return stops;
  };

  MeshData m;
  for (const Face& f : kFaces) {
    const std::vector<float> us = axisStops(dotAbs(f.u, inner));
    const std::vector<float> vs = axisStops(dotAbs(f.v, inner));
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (float cu : us) {
      for (float cv : vs) {
        const vec3 q = f.n * (dotAbs(f.n, inner) + r) + f.u * cu + f.v * cv;
        // q sits r beyond inner along f.n, so q - core is at least r long and can be normalized.
        // Over the flat middle n is f.n; along an edge both faces get the same 45 degree normal,
        // so shading runs across.
        const vec3 core = glm::clamp(q, -inner, inner);
        const vec3 n = glm::normalize(q - core);
        m.addVertex(core + n * r, n);
      }
    }
    addGrid(m, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
  }
  return m;
}

// Each band gets its own two rings, so a profile can change normal at one point without blending.
// Fewer than two points give an empty mesh.
MeshData latheMesh(std::span<const ProfilePoint> profile, int segments) {
  segments = atLeast(segments, 3);
  MeshData m;
  const int cols = segments + 1;  // the seam column is doubled so it can close
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint& a = profile[i];
    const ProfilePoint& b = profile[i + 1];
    if (glm::distance(a.point, b.point) < 1e-7f) continue;  // a hard edge, not a band
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint* p : {&a, &b}) {
      // Profile normals may be any length. A zero one, such as coneMesh's slant when both sizes
      // are 0, becomes straight outward instead of NaN.
      const vec2 n = glm::length(p->normal) > 0.0f ? glm::normalize(p->normal) : vec2(1, 0);
      for (int j = 0; j < cols; ++j) {
        // The modulo gives the last column angle 0 again, so its positions match the first
        // column's exactly, with no rounding gap at the seam.
        const float phi = kTwoPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        m.addVertex({p->point.x * c, p->point.y, p->point.x * s}, {n.x * c, n.y, n.x * s});
      }
    }
    addGrid(m, first, 2, cols);
  }
  return m;
}

MeshData tubeMesh(std::span<const vec3> path, std::span<const float> radii, int sides) {
  sides = atLeast(sides, 3);
  std::vector<vec3> points;
  std::vector<float> radius;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A repeat of the last kept point could leave an end tangent with no length to normalize.
    if (!points.empty() && glm::distance(points.back(), path[i]) < 1e-5f) continue;
    points.push_back(path[i]);
    // i counts path points, not kept ones, so radii stay matched after a skip. A short list
    // repeats its last value.
    const float r = radii.empty() ? 0.1f : radii[std::min(i, radii.size() - 1)];
    radius.push_back(radii.size() == 1 ? nonNegative(radii[0]) : nonNegative(r));
  }
  MeshData m;
  if (points.size() < 2) return m;

  // Frames carried along the path without twisting (parallel transport).
  const std::size_t n = points.size();
  auto tangent = [&](std::size_t i) {
    const vec3 d = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
    return glm::normalize(d);
  };
  vec3 t = tangent(0);
  // Near vertical the cross product with y fades to nothing, so x is used; the loop's first pass
  // makes it perpendicular.
  vec3 normal = std::fabs(t.y) < 0.9f ? glm::normalize(glm::cross(t, vec3(0, 1, 0))) : vec3(1, 0, 0);
  std::vector<std::uint32_t> ringStart;
  for (std::size_t i = 0; i < n; ++i) {
    t = tangent(i);
    // Removing only the part along the new tangent keeps the rest of the previous ring's normal,
    // which stops the columns from spiralling between rings.
    normal = normal - t * glm::dot(normal, t);
    normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::normalize(glm::cross(t, vec3(1, 0, 0)));
    const vec3 binormal = glm::cross(t, normal);
    ringStart.push_back(static_cast<std::uint32_t>(m.vertices.size()));
    for (int j = 0; j <= sides; ++j) {
      const float phi = kTwoPi * static_cast<float>(j % sides) / static_cast<float>(sides);
      const vec3 out = normal * std::cos(phi) + binormal * std::sin(phi);
      m.addVertex(points[i] + out * radius[i], out);
    }
  }
  const int cols = sides + 1;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = ringStart[i] + static_cast<std::uint32_t>(j);
      const std::uint32_t b = ringStart[i + 1] + static_cast<std::uint32_t>(j);
      addTriangleFacing(m, a, b, b + 1);
      addTriangleFacing(m, a, b + 1, a + 1);
    }
  }
  // Flat caps: a fan around each end's centre, facing away from the tube.
  for (const std::size_t end : {std::size_t{0}, n - 1}) {
    // Caps copy the rim positions with their own normal, giving a hard edge. That normal also sets
    // the winding, so one loop serves both ends. An end of radius 0 gets no cap triangles.
    const vec3 facing = end == 0 ? -tangent(0) : tangent(n - 1);
    const std::uint32_t centre = m.addVertex(points[end], facing);
    const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j < cols; ++j) m.addVertex(m.vertices[ringStart[end] + static_cast<std::uint32_t>(j)].position, facing);
    for (int j = 0; j < sides; ++j) {
      addTriangleFacing(m, centre, first + static_cast<std::uint32_t>(j), first + static_cast<std::uint32_t>(j) + 1);
    }
  }
  return m;
}

MeshData sphereMesh(float radius, int segments, int rings) {
  radius = nonNegative(radius);
  rings = atLeast(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const float t = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(rings);
    const vec2 n(std::cos(t), std::sin(t));
    profile.push_back({n * radius, n});
  }
  return latheMesh(profile, segments);
}

MeshData capsuleMesh(float radius, float height, int segments, int rings) {
  radius = nonNegative(radius);
  // height includes the caps: radius 0.5 and height 2 give half 0.5, so the ends reach -1 and 1.
  // Below twice the radius the result is a full sphere, taller than height.
  const float half = std::max(nonNegative(height) * 0.5f - radius, 0.0f);
  rings = atLeast(rings, 1);
  std::vector<ProfilePoint> profile;
  for (int end = 0; end < 2; ++end) {
    const float offset = end == 0 ? -half : half;
    // Each cap includes its equator, and the band between the two equators is the straight side;
    // with half 0 they coincide and latheMesh skips it.
    for (int k = 0; k <= rings; ++k) {
      // Lower cap from the pole to the equator, then upper cap on upward.
      const float t = (end == 0 ? -kPi / 2 : 0.0f) + (kPi / 2) * static_cast<float>(k) / static_cast<float>(rings);
      const vec2 n(std::cos(t), std::sin(t));
      profile.push_back({n * radius + vec2(0, offset), n});
    }
  }
  return latheMesh(profile, segments);
}

MeshData cylinderMesh(float radius, float height, int segments) {
  const float r = nonNegative(radius), h = nonNegative(height) * 0.5f;
  // Rim points come twice, with the cap's normal and the side's, so the edge stays hard.
  const ProfilePoint profile[] = {
      {{0, -h}, {0, -1}}, {{r, -h}, {0, -1}}, {{r, -h}, {1, 0}},
      {{r, h}, {1, 0}},   {{r, h}, {0, 1}},   {{0, h}, {0, 1}},
  };
  return latheMesh(profile, segments);
}

MeshData coneMesh(float radius, float height, int segments) {
  const float r = nonNegative(radius), h = nonNegative(height) * 0.5f;
  const vec2 slant(2 * h, r);  // perpendicular to the side line (r, -h) -> (0, h)
  const ProfilePoint profile[] = {
      {{0, -h}, {0, -1}}, {{r, -h}, {0, -1}}, {{r, -h}, slant}, {{0, h}, slant},
  };
  return latheMesh(profile, segments);
}

MeshData torusMesh(float radius, float tubeRadius, int segments, int sides) {
  const float tube = nonNegative(tubeRadius);
  // Keeps the tube from crossing the axis: radius 0.2 with tube 0.5 becomes 0.5, closing the hole
  // to a point.
  const float ring = std::max(nonNegative(radius), tube);
  sides = atLeast(sides, 3);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= sides; ++k) {
    const float t = kTwoPi * static_cast<float>(k % sides) / static_cast<float>(sides);
    const vec2 n(std::cos(t), std::sin(t));
    profile.push_back({vec2(ring, 0) + n * tube, n});
  }
  return latheMesh(profile, segments);
}

MeshData quadMesh(vec2 size) {
  const vec2 h = glm::max(size, vec2(0.0f)) * 0.5f;
  MeshData m;
  const vec3 n(0, 0, -1);
  m.addVertex({-h.x, -h.y, 0}, n);
  m.addVertex({-h.x, h.y, 0}, n);
  m.addVertex({h.x, h.y, 0}, n);
  m.addVertex({h.x, -h.y, 0}, n);
  // cross(+y, +x) = -z: up first, then right, faces the camera.
  m.addTriangle(0, 1, 2);
  m.addTriangle(0, 2, 3);
  return m;
}

MeshData planeMesh(vec2 size, int subdivisions) {
  const vec2 h = glm::max(size, vec2(0.0f)) * 0.5f;
  const int cells = atLeast(subdivisions, 1);
  MeshData m;
  // size.y runs along z. Size 4 with 2 cells gives stops -2, 0 and 2; i is the row addGrid
  // expects.
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j <= cells; ++j) {
      const float x = -h.x + 2 * h.x * static_cast<float>(i) / static_cast<float>(cells);
      const float z = -h.y + 2 * h.y * static_cast<float>(j) / static_cast<float>(cells);
      m.addVertex({x, 0, z}, {0, 1, 0});
    }
  }
  addGrid(m, 0, cells + 1, cells + 1);
  return m;
}

}  // namespace eng
