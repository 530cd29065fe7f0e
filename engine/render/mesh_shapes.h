// Procedural meshes: the shapes every model of the game is built from.
//
// Each builder returns fresh MeshData centred on the origin, white, with
// smooth normals on curved surfaces and hard edges where faces meet at an
// angle. Round shapes stand along +y. Sizes are full extents (a box of size
// (1, 1, 1) spans -0.5..0.5). Out-of-range arguments are clamped to the
// nearest sensible value (at least 3 segments, radii not negative, a rounded
// box's radius at most half its smallest side), so a builder never fails.
//
//     MeshData coin = cylinderMesh(0.5f, 0.1f, 32);
//     MeshData ring = torusMesh(0.6f, 0.08f);
//     MeshData vase = latheMesh({{{0.2f, 0}, {0, -1}}, {{0.2f, 0}, {1, 0}}, {{0.3f, 1}, {1, 0}}}, 24);
#pragma once

#include <span>

#include "engine/render/mesh_data.h"

namespace eng {

MeshData boxMesh(vec3 size = vec3(1.0f));
// A box whose edges and corners are rounded with `radius`.
MeshData roundedBoxMesh(vec3 size = vec3(1.0f), float radius = 0.1f, int segments = 4);
// UV sphere; `segments` around y, `rings` from pole to pole.
MeshData sphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
// Cylinder with hemispherical ends; `height` is the full length, caps included.
MeshData capsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Closed cylinder (flat caps).
MeshData cylinderMesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Cone with its base at y = -height/2 and its tip at +height/2.
MeshData coneMesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Ring in the xz plane around y: `radius` to the tube's centre line.
MeshData torusMesh(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 32, int sides = 12);
// Rectangle in the xy plane facing -z (towards a camera that looks along +z).
MeshData quadMesh(vec2 size = vec2(1.0f));
// Rectangle in the xz plane facing +y, split into subdivisions x subdivisions cells.
MeshData planeMesh(vec2 size = vec2(10.0f), int subdivisions = 1);

// A profile swept around the y axis: each point is (radius, y) with its
// outward normal in the same (radius, y) plane. Two points at the same place
// with different normals make a hard edge. Bottom to top or top to bottom
// both work; triangles are wound to face the normals.
struct ProfilePoint {
  vec2 point;
  vec2 normal;
};
MeshData latheMesh(std::span<const ProfilePoint> profile, int segments = 24);

// A round tube through `path` (a hair strand along its bone chain), with a
// radius per point (or one radius for all when `radii` has one value) and
// flat caps at both ends. Points closer than 1e-5 to the previous one are
// skipped; fewer than two distinct points give an empty mesh. Rebuild it and
// Renderer::updateMesh when the path moves.
MeshData tubeMesh(std::span<const vec3> path, std::span<const float> radii, int sides = 8);

}  // namespace eng
