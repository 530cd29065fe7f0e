// MeshInstancing: copies of one mesh drawn in one call. Colour and emission
// travel per instance with the model matrix, so N copies of a mesh cost one
// draw call whatever their colours; only the culling mode (double-sided,
// mirrored) splits a batch. Internal to engine/render.
//
//     instancing.clear();
//     instancing.add(run);               // consecutive copies of one mesh
//     instancing.sortNearestFirst();     // opaque passes
//     instancing.draw(ctx);              // with the mesh program in use
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/mesh_detail.h"

namespace eng {

class MeshInstancing {
 public:
  MeshInstancing();
  ~MeshInstancing();
  MeshInstancing(const MeshInstancing&) = delete;
  MeshInstancing& operator=(const MeshInstancing&) = delete;

  // Points the per-instance attributes of the bound vertex array at the
  // instance buffer (a mesh's vertex array, when it is made).
  void attach() const;

  void clear();
  // One batch of copies of the same mesh and culling mode.
  void add(std::span<const VisibleMesh> run);
  // Nearest batches first: the depth test then rejects hidden pixels before
  // they are shaded (most of a frame's cost on a software rasteriser).
  void sortNearestFirst();
  bool empty() const { return instances_.empty(); }
  void draw(const PassContext& ctx);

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
  void bindInstances(int first) const;

  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
};

}  // namespace eng
