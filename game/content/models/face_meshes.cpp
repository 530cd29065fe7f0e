#include "game/content/models/face_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_shapes.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

// Strokes are a few pixels wide even close up: a thin round tube is enough.
constexpr int kStrokeSides = 6;

// A point of the face plane (u right, v up) lifted onto the sphere of
// radius r around the head's centre.
eng::vec3 onSphere(eng::vec2 uv, float r) {
  const float z2 = r * r - uv.x * uv.x - uv.y * uv.y;
  return {uv.x, uv.y, std::sqrt(std::max(z2, 0.0f))};
}

// A flattened blob (eye, blush) lying on the sphere, `lift` out of it: the
// front of a squashed sphere, its back sunk into the head (or the eye under
// it), so only the part that shows is built.
void addBlob(eng::MeshData& m, float r, eng::vec2 uv, eng::vec3 radii, float lift, eng::vec4 color, int segments) {
  const eng::vec3 normal = glm::normalize(onSphere(uv, r));
  // The dome stands on +y; its y becomes the outward normal, its z the face's down.
  const eng::quat turn = eng::fromToRotation({0, 0, 1}, normal) * eng::fromToRotation({0, 1, 0}, {0, 0, 1});
  m.append(tinted(dome(1.0f, segments, std::max(segments / 4, 2), 30.0f), color),
           eng::trs(normal * (r + lift - radii.z), turn, {radii.x, radii.z, radii.y}));
}

// A stroke (mouth, closed eye, brow) along an arc of the face plane.
void addArc(eng::MeshData& m, float r, eng::vec2 centre, float radius, float fromDeg, float toDeg, float thickness,
            eng::vec4 color) {
  std::vector<eng::vec3> points;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / kSteps) * eng::kDeg2Rad;
    const eng::vec2 uv = centre + radius * eng::vec2(std::cos(a), std::sin(a));
    points.push_back(glm::normalize(onSphere(uv, r)) * (r + thickness * 0.3f));
  }
  const float radii[] = {thickness};
  m.append(tinted(tube(points, radii, kStrokeSides), color));
}

void addLine(eng::MeshData& m, float r, eng::vec2 a, eng::vec2 b, float thickness, eng::vec4 color) {
  std::vector<eng::vec3> points;
  for (int i = 0; i <= 4; ++i) {
    const eng::vec2 uv = a + (b - a) * (static_cast<float>(i) / 4.0f);
    points.push_back(glm::normalize(onSphere(uv, r)) * (r + thickness * 0.3f));
  }
  const float radii[] = {thickness};
  m.append(tinted(tube(points, radii, kStrokeSides), color));
}

void addOpenEyes(eng::MeshData& m, float r, float size) {
  for (float side : {-1.0f, 1.0f}) {
    const eng::vec2 eye(side * 0.36f * r, -0.02f * r);
    addBlob(m, r, eye, eng::vec3(0.13f, 0.19f, 0.07f) * r * size, 0.05f * r, palette::kEyes, 12);
    addBlob(m, r, eye + eng::vec2(0.05f, 0.07f) * r, eng::vec3(0.045f) * r * size, 0.09f * r, palette::kWhite, 8);
  }
}

void addBlush(eng::MeshData& m, float r) {
  for (float side : {-1.0f, 1.0f}) {
    addBlob(m, r, {side * 0.58f * r, -0.25f * r}, eng::vec3(0.15f, 0.09f, 0.03f) * r, 0.02f * r, palette::kBlush, 10);
  }
}

}  // namespace

eng::MeshData faceMesh(Expression expression, float r) {
  eng::MeshData m;
  const float line = 0.045f * r;
  switch (expression) {
    case Expression::Neutral:
      addOpenEyes(m, r, 1.0f);
      addArc(m, r, {0, -0.22f * r}, 0.14f * r, 205, 335, line, palette::kMouth);
      addBlush(m, r);
      break;
    case Expression::Happy:
      for (float side : {-1.0f, 1.0f}) {  // eyes closed in a grin: ^ ^
        addArc(m, r, {side * 0.36f * r, -0.09f * r}, 0.13f * r, 25, 155, line * 1.2f, palette::kEyes);
      }
      addArc(m, r, {0, -0.2f * r}, 0.22f * r, 195, 345, line * 1.5f, palette::kMouth);
      addBlush(m, r);
      break;
    case Expression::Sad:
      addOpenEyes(m, r, 0.85f);
      for (float side : {-1.0f, 1.0f}) {  // brows raised toward the middle
        addLine(m, r, {side * 0.2f * r, 0.26f * r}, {side * 0.5f * r, 0.17f * r}, line * 0.8f, palette::kEyes);
      }
      addArc(m, r, {0, -0.4f * r}, 0.15f * r, 35, 145, line, palette::kMouth);
      addBlob(m, r, {0.42f * r, -0.3f * r}, eng::vec3(0.06f, 0.09f, 0.04f) * r, 0.06f * r, {0.55f, 0.8f, 1.0f, 1}, 10);
      break;
  }
  return m;
}

}  // namespace models
