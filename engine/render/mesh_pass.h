// MeshPass: uploads meshes and draws the frame's items. Internal to
// engine/render.
//
// Each pass takes the items that show, in the detail each draws in
// (mesh_detail.h), sorts them, and splits them into runs of copies of one
// mesh: a run of a few copies of a small mesh goes to the merged buffer
// (merged_meshes.h), any other run is one instanced draw (mesh_instancing.h).
// Opaque items are grouped by mesh and culling mode and drawn nearest batch
// first; transparent items are sorted back to front and consecutive copies
// of a mesh still share a call. Big meshes get coarse copies, made a few a
// frame (coarse_queue.h).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/coarse_queue.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/merged_meshes.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_instancing.h"
#include "engine/render/resource_pool.h"

namespace eng {

class MeshPass final : private MeshUploader {
 public:
  static constexpr std::size_t kCoarseLevels = CoarseQueue::kLevels;

  MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // `data` must be valid (MeshData::validate).
  GpuMesh upload(const MeshData& data);
  // Big meshes get coarse copies (GpuMesh::coarse), made a few a frame by
  // makeCoarse (or `all` at once); see CoarseQueue.
  void queueCoarse(MeshId id, const MeshData& data) { coarse_.queue(id, data); }
  void forgetCoarse(MeshId id) { coarse_.forget(id); }
  void makeCoarse(MeshPool& meshes, bool all) { coarse_.make(meshes, all); }
  std::size_t coarseWaiting() const { return coarse_.waiting(); }
  void update(GpuMesh& mesh, const MeshData& data);
  static void release(GpuMesh& mesh);

  void drawOpaque(const PassContext& ctx, const MeshPool& meshes);
  void drawTransparent(const PassContext& ctx, const MeshPool& meshes);

 private:
  void reserveUpload(std::size_t vertices) override { packed_.reserve(vertices); }
  void uploadCopy(GpuMesh& mesh, const MeshData& data) override;
  // Uploads the mesh's hand-made stand-in, if it has one, as its coarse copy.
  void uploadStandIn(GpuMesh& mesh, const MeshData& data);
  // A vertex array for the mesh layout, with empty buffers.
  void createBuffers(GpuMesh& mesh);
  void fillBuffers(GpuMesh& mesh, const MeshData& data);
  // `merge`: runs of a few copies of a small mesh go to the merged buffer.
  void splitRuns(bool merge);
  // Draws this pass's batches, and the merged items when the pass merged.
  void submit(const PassContext& ctx);

  // The mesh program and its uniforms; the merged meshes draw with a
  // variant of it that places each vertex by its item's table entry.
  struct Program {
    Program(const char* name, const char* vertexSource);
    // In use, with the pass's camera, light and fog.
    void use(const PassContext& ctx) const;
    GlProgram gl;
    GLint uViewProjection, uCameraPosition, uToLight, uLightColor, uAmbientSky, uAmbientGround, uFogColor,
        uFogRange;
  };
  Program program_, mergedProgram_;
  MeshInstancing instancing_;
  MergedMeshes merged_;
  CoarseQueue coarse_{*this};
  std::vector<GpuVertex> packed_;  // vertices of a mesh that keeps no CPU copy, for upload
  std::vector<VisibleMesh> visible_;
};

}  // namespace eng
