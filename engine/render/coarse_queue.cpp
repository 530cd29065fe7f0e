#include "engine/render/coarse_queue.h"

#include <algorithm>

#include "engine/render/merged_meshes.h"

namespace eng {
namespace {

constexpr std::size_t kCoarseTriangles = 64;  // meshes from this many triangles get copies
constexpr float kCells[CoarseQueue::kLevels] = {16.0f, 6.0f};
constexpr float kShare = 0.7f;
constexpr std::size_t kVerticesPerFrame = 30000;

}  // namespace

void CoarseQueue::queue(MeshId id, const MeshData& data) {
  if (data.standIn || data.triangleCount() < kCoarseTriangles) return;
  Pending& p = pending_.emplace_back(Pending{id, data, {}});
  // A copy has at most the vertices of its source and, when it is kept,
  // kShare of its triangles; only copies small enough to merge keep their
  // vertices on the CPU.
  const std::size_t vertices = data.vertices.size();
  const std::size_t indices = 3 * static_cast<std::size_t>(kShare * static_cast<float>(data.triangleCount()));
  for (std::unique_ptr<GpuMesh>& copy : p.copies) {
    copy = std::make_unique<GpuMesh>();
    copy->vertices.reserve(std::min(vertices, MergedMeshes::kMaxVertices));
    copy->indices.reserve(indices);
  }
  simplifier_.reserve(vertices);
  for (MeshData& coarse : coarse_) {
    coarse.vertices.reserve(vertices);
    coarse.indices.reserve(data.indices.size());
  }
  uploader_.reserveUpload(vertices);
}

void CoarseQueue::forget(MeshId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void CoarseQueue::make(ResourcePool<GpuMesh, MeshId>& meshes, bool all) {
  std::size_t vertices = 0;
  while (!pending_.empty() && (all || vertices < kVerticesPerFrame)) {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    if (GpuMesh* mesh = meshes.get(p.id)) {
      addCopies(*mesh, p);
      vertices += p.data.vertices.size();
    }
  }
}

void CoarseQueue::addCopies(GpuMesh& mesh, Pending& pending) {
  // Each copy is made from the one before: fewer vertices to sort each time.
  GpuMesh* finer = &mesh;
  const MeshData* source = &pending.data;
  for (std::size_t level = 0; level < kLevels; ++level) {
    if (source->triangleCount() < kCoarseTriangles) break;
    const float cell = mesh.boundsRadius / kCells[level];
    MeshData& coarse = coarse_[level];
    simplifier_.simplify(*source, cell, coarse);
    if (coarse.empty() || static_cast<float>(coarse.triangleCount()) > kShare * static_cast<float>(source->triangleCount())) {
      continue;
    }
    source = &coarse;
    finer->coarse = std::move(pending.copies[level]);
    finer->coarseCell = cell;
    finer = finer->coarse.get();
    uploader_.uploadCopy(*finer, coarse);
  }
}

}  // namespace eng
