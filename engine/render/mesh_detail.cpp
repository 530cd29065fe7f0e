#include "engine/render/mesh_detail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/coarse_queue.h"

namespace eng {
namespace {

// The coarsest copy whose cells cover less than kCoarsePixels of the
// picture is drawn, fog counted: fog fades the difference too.
constexpr float kCoarsePixels = 1.0f;
// Sort keys keep a mesh, then each of its copies, apart.
constexpr std::uint32_t kDrawnLevels = CoarseQueue::kLevels + 1;

struct Plane {
  vec3 n;
  float d;
};

void frustumPlanes(const mat4& m, Plane out[6]) {
  auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(vec3(p[i]));
    out[i] = {vec3(p[i]) / len, p[i].w / len};
  }
}

// Fog at `distance` from the eye, 0 (none) to 1 (all fog colour).
float fogAt(const Environment& env, float distance) {
  if (!env.fog) return 0.0f;
  return clamp01((distance - env.fogStart) / std::max(env.fogEnd - env.fogStart, 1e-3f));
}

}  // namespace

void collectVisible(const PassContext& ctx, const MeshPool& meshes, bool transparent, std::vector<VisibleMesh>& out) {
  Plane planes[6];
  frustumPlanes(ctx.viewProjection, planes);
  // Past the end of the fog a mesh is all fog colour: not worth drawing.
  const Environment& env = ctx.frame->environment;
  const float farthest = env.fog ? env.fogEnd : std::numeric_limits<float>::max();
  const vec3 eye = ctx.frame->camera.position;
  // Picture pixels per world unit at one unit in front of the eye.
  const float pixelsPerUnit = ctx.projection[1][1] * 0.5f * static_cast<float>(ctx.height);
  out.clear();
  for (const DrawItem& item : ctx.frame->items) {
    if (item.material.transparent != transparent) continue;
    const GpuMesh* mesh = meshes.get(item.mesh);
    if (!mesh || mesh->indexCount == 0) {
      ++ctx.stats->itemsCulled;
      continue;
    }
    const vec3 centre = vec3(item.model * vec4(mesh->boundsCenter, 1.0f));
    const mat3 m(item.model);
    const float scale = std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
    const float radius = mesh->boundsRadius * scale;
    bool inside = glm::distance(centre, eye) - radius <= farthest;
    for (int i = 0; inside && i < 6; ++i) inside = glm::dot(planes[i].n, centre) + planes[i].d >= -radius;
    if (!inside) {
      ++ctx.stats->itemsCulled;
      continue;
    }
    const float depth = (ctx.view * vec4(centre, 1.0f)).z;
    const float nearest = depth - radius;
    // Pixels a unit of the mesh covers, fog counted.
    const float pixels = nearest > 0.0f ? scale * pixelsPerUnit / nearest * (1.0f - fogAt(env, nearest)) : 1e9f;
    const GpuMesh* drawn = mesh;
    std::uint32_t level = 0;
    while (drawn->coarse && level + 1 < kDrawnLevels && drawn->coarseCell * pixels < kCoarsePixels) {
      drawn = drawn->coarse.get();
      ++level;
    }
    out.push_back({drawn, &item, depth, item.mesh.index * kDrawnLevels + level, glm::determinant(m) < 0.0f});
  }
}

}  // namespace eng
