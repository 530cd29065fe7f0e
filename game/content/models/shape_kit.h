// Shapes the models need beyond the engine's primitives (engine/render/
// mesh_shapes.h): limbs between two points, tubes along a path, flat
// extruded outlines (stars, plus signs, teeth), coloured in one go.
//
// Like the engine's builders they return fresh white MeshData and never
// fail: degenerate input gives an empty or tiny mesh, not an exception.
//
//     eng::MeshData arm = models::limb({0, 0, 0}, {0, -0.4f, 0}, 0.06f, 0.05f);
//     eng::MeshData star = models::prism(models::starOutline(5, 0.5f, 0.22f), 0.15f);
//     mesh.append(models::tinted(eng::sphereMesh(0.1f), palette::kGold), models::place({0, 1, 0}));
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace models {

// A copy of `mesh` with every vertex colour set to `color`.
eng::MeshData tinted(eng::MeshData mesh, eng::vec4 color);

// A rounded limb from `a` to `b`: a sphere of radius `ra` at a, one of `rb`
// at b, joined by a smooth taper; `rings` per rounded end (fewer where the
// end is buried in a joint).
eng::MeshData limb(eng::vec3 a, eng::vec3 b, float ra, float rb, int sides = 14, int rings = 5);

// The top of a sphere standing on +y, from its pole down to `belowDeg`
// degrees under its equator: a blob that sits half sunk into a surface
// spends no triangles on the half nobody sees. `rings` from the pole to the
// equator, one more below it.
eng::MeshData dome(float radius, int segments, int rings, float belowDeg = 20.0f);

// `mesh` without the triangles whose three corners all satisfy `hidden`,
// and without the vertices nothing uses any more. `hidden` describes a
// region nobody can see into (inside a head, under a hair cap, inside a
// skirt); it should be convex, or nearly so next to triangles as small as
// the mesh's, so that a triangle with hidden corners is hidden as a whole.
eng::MeshData withoutHidden(const eng::MeshData& mesh, const std::function<bool(eng::vec3)>& hidden);

// The sides of a box, as bits, for boxFaces().
enum BoxFace : unsigned {
  kRight = 1, kLeft = 2, kTop = 4, kBottom = 8, kFront = 16, kBack = 32,  // +x, -x, +y, -y, +z, -z
  kAllFaces = 63,
};

// eng::boxMesh(size) with only the sides in `faces`: boxes laid side by
// side or on top of each other leave out the faces they share.
eng::MeshData boxFaces(eng::vec3 size, unsigned faces);

// The round side of a cylinder standing on y = 0, `height` tall (a cone or
// a frustum when the radii differ), with a lid on top when `lid`; never a
// bottom: for what stands on something or has its ends inside something.
eng::MeshData openCylinder(float bottomRadius, float topRadius, float height, int segments, bool lid = false);

// A round tube through `points` (at least two), radius per point (the last
// radius repeats when `radii` is shorter), ends closed with half spheres.
eng::MeshData tube(std::span<const eng::vec3> points, std::span<const float> radii, int sides = 12);

// A flat outline in the xy plane (either winding, star-shaped about the
// origin) extruded `depth` along z, centred on z = 0.
eng::MeshData prism(std::span<const eng::vec2> outline, float depth);

// Outlines for prism().
std::vector<eng::vec2> starOutline(int points, float outer, float inner);
std::vector<eng::vec2> circleOutline(float radius, int segments);
std::vector<eng::vec2> plusOutline(float size, float thickness);
std::vector<eng::vec2> gearOutline(int teeth, float outer, float inner);

}  // namespace models
