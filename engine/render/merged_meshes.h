// MergedMeshes: meshes drawn only a few times a frame (a runner's limbs, one
// gate's frame) are not worth a draw call each: small ones are moved into
// world space on the CPU, their material baked into the vertices, and all of
// them drawn in one call per culling mode. Internal to engine/render.
//
// The buffer is kept across frames: an item that has not moved or changed
// colour keeps its vertices, and only the items that did are moved again
// and uploaded; the whole buffer is rebuilt only when the set of merged
// items changes.
//
//     merged.clear();
//     merged.add(run);      // a few copies of a small mesh, in draw order
//     merged.refresh();
//     merged.draw(ctx);     // with the mesh program in use
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/mesh_detail.h"

namespace eng {

class MergedMeshes {
 public:
  // Meshes up to this many vertices keep a CPU copy for merging; runs of up
  // to kMaxCopies copies of them are merged instead of drawn on their own.
  static constexpr std::size_t kMaxVertices = 4096;
  static constexpr std::size_t kMaxCopies = 4;

  MergedMeshes();
  ~MergedMeshes();
  MergedMeshes(const MergedMeshes&) = delete;
  MergedMeshes& operator=(const MergedMeshes&) = delete;

  // Whether a run of copies of a mesh is merged rather than instanced.
  static bool takes(std::span<const VisibleMesh> run) {
    return run.size() <= kMaxCopies && !run.front().mesh->vertices.empty();
  }

  // Starts this pass's list; a pass that merges nothing draws none.
  void clear() { now_.clear(); }
  void add(std::span<const VisibleMesh> run) { now_.insert(now_.end(), run.begin(), run.end()); }
  // Brings the buffer up to this pass's list.
  void refresh();
  bool empty() const { return now_.empty(); }
  void draw(const PassContext& ctx);

 private:
  // A vertex of the merged meshes: world space, material baked in.
  struct Vertex {
    vec3 position;
    vec3 normal;
    vec4 color;
    vec4 emission;  // w: 1 for unlit
  };
  // What one merged item was made from, and where its vertices start.
  struct Slot {
    std::uint64_t stamp;  // GpuMesh::stamp
    mat4 model;
    vec4 color, emission;
    std::uint32_t base;
    bool mirrored, doubleSided;
  };
  void append(const VisibleMesh& v);
  void write(const VisibleMesh& v, Slot& slot);

  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<VisibleMesh> now_;  // this pass's merged items, in buffer order
  std::vector<Slot> slots_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_[2];  // one-sided, double-sided
  bool rebuilt_ = false;  // upload it all, indices too
  // Vertex ranges [first, end) moved since the last upload.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> dirty_;
};

}  // namespace eng
