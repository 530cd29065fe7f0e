// MeshData: triangle meshes on the CPU, before they go to the GPU.
//
// Owns plain vertex and index arrays; no GL. Vertices carry a position, a
// normal and a colour (white unless set); the material's colour multiplies
// the vertex colour, so one combined mesh can hold differently coloured parts
// and still draw with a single material.
//
// Winding: the engine is left-handed, and a triangle (a, b, c) faces the side
// cross(b - a, c - a) points to (the vertex normals' side). The renderer
// culls the other side unless the material is double-sided.
//
//     eng::MeshData model = eng::capsuleMesh(0.3f, 1.2f);
//     model.setColor({1.0f, 0.6f, 0.7f, 1});
//     model.append(eng::sphereMesh(0.25f), eng::trs({0, 0.8f, 0}, {1, 0, 0, 0}, vec3(1)),
//                  {1.0f, 0.85f, 0.7f, 1});              // a head on top
//     eng::MeshId id = renderer.createMesh(model);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Vertex {
  vec3 position{0.0f};
  vec3 normal{0.0f, 1.0f, 0.0f};
  vec4 color{1.0f};
};


struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // A coarser copy made by hand, for where the mesh shows small: the
  // renderer draws it instead wherever `standInCell` mesh units (the size
  // of the biggest detail it leaves out) cover under a pixel, and makes no
  // simplified copies of its own; a stand-in's own stand-in serves further
  // away still, two deep at most. append() does not carry it over.
  std::shared_ptr<const MeshData> standIn;
  float standInCell = 0.0f;

  std::size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }

  // Adds one vertex and returns its index.
  std::uint32_t addVertex(vec3 position, vec3 normal, vec4 color = vec4(1.0f));
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  // Appends `part` moved by `transform` (normals follow, mirrored transforms
  // keep the winding correct) with its vertex colours multiplied by `tint`.
  MeshData& append(const MeshData& part, const mat4& transform = mat4(1.0f), vec4 tint = vec4(1.0f));
  // Sets every vertex colour.
  MeshData& setColor(vec4 color);

  // Axis-aligned bounds of the vertices (zero box when empty).
  Bounds bounds() const;
  // False with a message when an index is out of range, the index count is
  // not a multiple of three, or a position is not finite, here or in the
  // stand-in.
  bool validate(std::string* error = nullptr) const;
};

}  // namespace eng
