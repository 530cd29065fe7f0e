// Which items a mesh pass draws, and in what detail: items are culled
// against the view frustum (and past the end of the fog) by their mesh's
// bounding sphere, and big meshes that show small draw their coarse copy
// (coarse_queue.h) or the stand-in that came with them (MeshData::standIn).
// Internal to engine/render.
//
//     std::vector<VisibleMesh> visible;
//     collectVisible(ctx, meshes, /*transparent=*/false, visible);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gpu_resources.h"
#include "engine/render/resource_pool.h"

namespace eng {

using MeshPool = ResourcePool<GpuMesh, MeshId>;

struct VisibleMesh {
  const GpuMesh* mesh;  // the copy drawn: the mesh itself or one of its coarse copies
  const DrawItem* item;
  float depth;
  std::uint32_t meshIndex;  // sort key: the mesh's slot, then which of its copies
  bool mirrored;
};

// The shader reads an unlit material from the emission's w.
inline vec4 shaderEmission(const Material& mat) { return vec4(mat.emission, mat.unlit ? 1.0f : 0.0f); }

// The frame's items of that kind that show, with the detail each draws in;
// counts the culled ones in ctx.stats.
void collectVisible(const PassContext& ctx, const MeshPool& meshes, bool transparent, std::vector<VisibleMesh>& out);

}  // namespace eng
