// MeshPass: uploads meshes and draws the frame's items, instanced.
//
// Internal to engine/render. Visible opaque items are grouped by (mesh,
// culling mode) whatever their colours, because colour and emission travel
// per instance: N copies of a mesh cost one draw call. Meshes drawn only a
// few times (a runner's limbs, one gate's frame) are not worth a call each:
// small ones are moved into world space on the CPU, their material baked
// into the vertices, and all of them drawn in one call per culling mode.
// The merged buffer is kept across frames: an item that has not moved or
// changed colour keeps its vertices, and only the items that did are moved
// again and uploaded; the whole buffer is rebuilt only when the set of
// merged items changes.
// Transparent items are sorted back to front and consecutive copies of a
// mesh still share a call.
// Items are culled against the view frustum by their mesh's bounding sphere,
// and big meshes that show small draw their coarse copy (mesh_simplify.h),
// or the stand-in that came with them (MeshData::standIn).
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/resource_pool.h"

namespace eng {

using MeshPool = ResourcePool<GpuMesh, MeshId>;

class MeshPass {
 public:
  // Coarse copies a mesh may get, each coarser than the one before.
  static constexpr std::size_t kCoarseLevels = 2;

  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // `data` must be valid (MeshData::validate).
  GpuMesh upload(const MeshData& data);
  // Big meshes get coarse copies (GpuMesh::coarse), made a few a frame by
  // makeCoarse (or `all` at once); a mesh updated or destroyed meanwhile is
  // dropped. Queueing takes all the memory the copies will need, so the
  // frames that make them allocate nothing.
  void queueCoarse(MeshId id, const MeshData& data);
  void forgetCoarse(MeshId id);
  void makeCoarse(MeshPool& meshes, bool all);
  std::size_t coarseWaiting() const { return pending_.size(); }
  void update(GpuMesh& mesh, const MeshData& data);
  static void release(GpuMesh& mesh);

  void drawOpaque(const PassContext& ctx, const MeshPool& meshes);
  void drawTransparent(const PassContext& ctx, const MeshPool& meshes);

 private:
  struct Instance {
    mat4 model;
    vec4 color;
    vec4 emission;  // w: 1 for unlit
  };
  // One instanced draw: `count` instances from `first` in the instance buffer.
  struct Batch {
    const GpuMesh* mesh;
    int first, count;
    float depth;  // of its nearest item
    bool doubleSided, mirrored;
  };
  struct Visible {
    const GpuMesh* mesh;
    const DrawItem* item;
    float depth;
    std::uint32_t meshIndex;  // sort key: the mesh's slot, then which of its copies
    bool mirrored;
  };
  // A vertex of the merged meshes: world space, material baked in.
  struct MergedVertex {
    vec3 position;
    vec3 normal;
    vec4 color;
    vec4 emission;  // w: 1 for unlit
  };

  // What one merged item was made from, and where its vertices start.
  struct MergedSlot {
    std::uint64_t stamp;  // GpuMesh::stamp
    mat4 model;
    vec4 color, emission;
    std::uint32_t base;
    bool mirrored, doubleSided;
  };

  struct PendingCoarse {
    MeshId id;
    MeshData data;
    // The records its copies will be, with room for their CPU copies; the
    // ones simplifying does not keep are dropped with the rest.
    std::unique_ptr<GpuMesh> copies[kCoarseLevels];
  };

  void addCoarse(GpuMesh& mesh, PendingCoarse& pending);
  // Uploads the mesh's hand-made stand-in, if it has one, as its coarse copy.
  void uploadStandIn(GpuMesh& mesh, const MeshData& data);
  // A vertex array for the mesh layout, with empty buffers.
  void createBuffers(GpuMesh& mesh);
  void fillBuffers(GpuMesh& mesh, const MeshData& data);
  void collect(const PassContext& ctx, const MeshPool& meshes, bool transparent);
  // `merge`: runs of a few copies of a small mesh go to the merged lists.
  void buildBatches(bool merge);
  // Brings the merged buffer up to this frame's mergedNow_.
  void refreshMerged();
  void appendMerged(const Visible& v);
  void writeMerged(const Visible& v, MergedSlot& slot);
  // Draws this pass's batches, and the merged items when the pass merged.
  void submit(const PassContext& ctx);
  void submitMerged(const PassContext& ctx);
  void bindInstances(int first) const;

  GlProgram program_;
  GLint uViewProjection_, uCameraPosition_, uToLight_, uLightColor_, uAmbientSky_, uAmbientGround_,
      uFogColor_, uFogRange_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  MeshSimplifier simplifier_;
  std::deque<PendingCoarse> pending_;
  MeshData coarse_[kCoarseLevels];  // each copy as simplified, before upload
  std::vector<GpuVertex> packed_;   // vertices of a mesh that keeps no CPU copy, for upload
  std::vector<Visible> visible_;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
  GLuint mergedVao_ = 0, mergedVertexBuffer_ = 0, mergedIndexBuffer_ = 0;
  std::vector<Visible> mergedNow_;  // this frame's merged items, in buffer order
  std::vector<MergedSlot> mergedSlots_;
  std::vector<MergedVertex> mergedVertices_;
  std::vector<std::uint32_t> mergedIndices_[2];  // one-sided, double-sided
  bool mergedRebuilt_ = false;  // upload it all, indices too
  // Vertex ranges [first, end) moved since the last upload.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mergedDirty_;
};

}  // namespace eng
