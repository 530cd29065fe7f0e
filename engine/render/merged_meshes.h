// MergedMeshes: meshes drawn only a few times a frame (a runner's limbs, one
// gate's frame) are not worth a draw call each: small ones share one vertex
// buffer and are drawn in one call per culling mode.
// Internal to engine/render.
//
// The buffer holds each item's vertices as its mesh has them, tagged with
// the item's place in a table of model matrices and materials (a uniform
// block) that the vertex shader reads. An item that moves or changes colour
// costs one table entry a frame, not a pass over its vertices. The
// vertices stay in the buffer when an item goes out of view: one of the
// same mesh that comes back takes them again, and only the index list is
// made anew (in draw order) when the set of merged items changes. The
// buffer starts again from the pass's list when the table is full, or when
// new items would grow it while items gone keep room.
//
//     merged.clear();
//     if (merged.takes(run)) merged.add(run);   // a few copies of a small mesh, in draw order
//     merged.refresh();
//     merged.draw(ctx);     // with the merged mesh program in use
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh_detail.h"

namespace eng {

class MergedMeshes {
 public:
  // Meshes up to this many vertices keep a CPU copy for merging; runs of up
  // to kMaxCopies copies of them are merged instead of drawn on their own.
  static constexpr std::size_t kMaxVertices = 4096;
  static constexpr std::size_t kMaxCopies = 4;
  // One table entry: the model matrix's first three rows (it is affine),
  // colour and emission (w: 1 for unlit).
  struct Entry {
    vec4 rows[3];
    vec4 color;
    vec4 emission;
  };
  // The table fits the 16 KB uniform block every GLES 3 and WebGL2 device
  // gives; items past it are drawn instanced.
  static constexpr std::size_t kMaxItems = 16384 / sizeof(Entry);
  // The uniform block binding the table is bound to while drawing.
  static constexpr unsigned kTableBinding = 0;
  // The vertex shader's name of the table block; its array is `uItems`, of
  // kMaxItems entries of five vec4 each.
  static constexpr const char* kTableBlock = "MergedItems";

  MergedMeshes();
  ~MergedMeshes();
  MergedMeshes(const MergedMeshes&) = delete;
  MergedMeshes& operator=(const MergedMeshes&) = delete;

  // Whether a run of copies of a mesh is merged rather than instanced.
  bool takes(std::span<const VisibleMesh> run) const {
    return run.size() <= kMaxCopies && !run.front().mesh->vertices.empty() &&
           now_.size() + run.size() <= kMaxItems;
  }

  // Starts this pass's list; a pass that merges nothing draws none.
  void clear() { now_.clear(); }
  void add(std::span<const VisibleMesh> run) { now_.insert(now_.end(), run.begin(), run.end()); }
  // Brings the buffer and the table up to this pass's list.
  void refresh();
  bool empty() const { return now_.empty(); }
  void draw(const PassContext& ctx);

 private:
  // A vertex of a merged mesh: the mesh's own, and which table entry places it.
  struct Vertex {
    GpuVertex mesh;
    std::uint16_t item;
  };
  // One item's vertices in the buffer, and its triangles as indices of
  // them, at `firstIndex` in blockIndices_. Its table entry is the one of
  // the same number.
  struct Block {
    std::uint64_t stamp;  // GpuMesh::stamp
    std::uint32_t firstIndex, indexCount;
    bool mirrored, doubleSided;
  };
  static constexpr std::uint16_t kNoBlock = 0xffff;
  static bool fits(const Block& b, const VisibleMesh& v) {
    return b.stamp == v.mesh->stamp && b.mirrored == v.mirrored && b.doubleSided == v.item->material.doubleSided;
  }
  static Entry entryOf(const DrawItem& item);
  // Gives every item of this pass a block: the one it had, or a free one of
  // its mesh, or a new one; false when the list is as in the last pass.
  bool assignBlocks();
  std::uint16_t newBlock(const VisibleMesh& v);
  // The index lists of this pass's blocks, in its order.
  void listIndices();

  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, tableBuffer_ = 0;
  std::vector<VisibleMesh> now_;        // this pass's merged items, in draw order
  std::vector<std::uint16_t> blockOf_;  // the block of each item of now_
  std::vector<Block> blocks_;
  std::vector<bool> taken_;  // blocks this pass draws, while they are handed out
  std::vector<Entry> table_;  // one entry per block
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> blockIndices_;
  std::vector<std::uint32_t> indices_[2];  // this pass's: one-sided, double-sided
  std::size_t uploaded_ = 0;  // vertices the GPU buffer has
  std::size_t capacity_ = 0;  // vertices the GPU buffer holds
  bool indicesChanged_ = false;
  bool tableChanged_ = false;
};

}  // namespace eng
