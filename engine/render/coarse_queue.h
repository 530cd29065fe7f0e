// CoarseQueue: the coarse copies of big meshes (mesh_simplify.h), made a few
// a frame after the meshes are created, not when a level is built; until
// then the full mesh draws. Internal to engine/render.
//
// A copy is made from the one before it, with cells of 1/kCells of the
// mesh's bounding radius, and kept when it has at most kShare of its
// triangles. A mesh updated or destroyed meanwhile is dropped. Queueing
// takes all the memory the copies will need (and the uploader's room for
// them), so the frames that make them allocate nothing.
//
//     CoarseQueue queue(uploader);
//     queue.queue(id, data);               // as the mesh is created
//     queue.make(meshes, /*all=*/false);   // once a frame
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/render/gpu_resources.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/resource_pool.h"

namespace eng {

// Puts meshes on the GPU for the queue.
class MeshUploader {
 public:
  // Room to upload a mesh of that many vertices without allocating.
  virtual void reserveUpload(std::size_t vertices) = 0;
  // Fresh buffers for `mesh`, filled from `data`.
  virtual void uploadCopy(GpuMesh& mesh, const MeshData& data) = 0;

 protected:
  ~MeshUploader() = default;
};

class CoarseQueue {
 public:
  // Coarse copies a mesh may get, each coarser than the one before.
  static constexpr std::size_t kLevels = 2;

  explicit CoarseQueue(MeshUploader& uploader) : uploader_(uploader) {}

  void queue(MeshId id, const MeshData& data);
  void forget(MeshId id);
  // A few meshes' copies (`all`: every one waiting).
  void make(ResourcePool<GpuMesh, MeshId>& meshes, bool all);
  std::size_t waiting() const { return pending_.size(); }

 private:
  struct Pending {
    MeshId id;
    MeshData data;
    // The records its copies will be, with room for their CPU copies; the
    // ones simplifying does not keep are dropped with the rest.
    std::unique_ptr<GpuMesh> copies[kLevels];
  };
  void addCopies(GpuMesh& mesh, Pending& pending);

  MeshUploader& uploader_;
  MeshSimplifier simplifier_;
  std::deque<Pending> pending_;
  MeshData coarse_[kLevels];  // each copy as simplified, before upload
};

}  // namespace eng
