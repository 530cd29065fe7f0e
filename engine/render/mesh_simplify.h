// simplifiedMesh: a coarser copy of a mesh, for drawing it small.
//
// Vertex clustering: space is cut into cubes of side `cell`; every vertex in
// one cube moves to the cube's average, so triangles with two corners in one
// cube vanish. Vertices of a cube that face about the same way and share a
// colour become one vertex with their average normal; the others stay apart,
// so flat faces keep their shading and colour edges stay sharp, and since
// they all sit at the same point the surface has no cracks. Where a cube
// covers less than a pixel the copy looks like the original.
//
// A MeshSimplifier keeps its scratch tables from one mesh to the next, so
// simplifying every mesh of a level allocates (and faults in) them once;
// written into a MeshData the caller keeps too, a copy allocates nothing
// once the tables and that MeshData have grown (reserve() grows them ahead,
// for when the copies are made in frames that must not allocate).
//
//     const MeshData coarse = simplifiedMesh(tower, tower.bounds().size().y / 64);
//     MeshSimplifier simplifier;                     // many meshes
//     MeshData coarse;
//     for (const MeshData& m : meshes) {
//       simplifier.simplify(m, cell, coarse);
//       use(coarse);
//     }
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"

namespace eng {

class MeshSimplifier {
 public:
  // Replaces `out` (which must not be `mesh`) with the coarse copy; a cell
  // of 0 or less copies the mesh as it is.
  void simplify(const MeshData& mesh, float cell, MeshData& out);
  // Room for meshes of up to `vertices` vertices.
  void reserve(std::size_t vertices);

 private:
  // Keys to dense ids 0, 1, 2... in first-seen order: open addressing in
  // flat arrays.
  class DenseIds {
   public:
    // Room for `most` keys without allocating.
    void reserve(std::size_t most);
    // Empties the table, with room for `most` keys.
    void reset(std::size_t most);
    // The id of `key`, a new one (the count so far) the first time it is seen.
    std::uint32_t idOf(std::uint64_t key, bool& added);

   private:
    static constexpr std::uint64_t kEmpty = ~0ull;
    static std::size_t slotsFor(std::size_t most);
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> ids_;
    std::size_t mask_ = 0;
    std::uint32_t count_ = 0;
  };

  DenseIds cells_, vertexIds_;
  std::vector<std::uint32_t> cellOf_, remap_;
  std::vector<vec4> cellSum_;
};

// One mesh, with a simplifier of its own.
MeshData simplifiedMesh(const MeshData& mesh, float cell);

}  // namespace eng
