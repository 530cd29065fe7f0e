// Frame: everything the renderer needs to draw one picture, as plain data.
//
// Filled each frame by the scene walk (SceneRenderer, engine/render/scene_renderer.h) or by hand
// in tests and tools; the renderer reads it and keeps nothing. Keep one Frame
// alive and clear() it every frame so its vectors keep their capacity.
// Overlays are non-owning pointers to UI draw lists that must stay alive
// until render() returns; they draw in order over the 3D picture.
//
//     eng::Frame frame;
//     frame.camera = {.position = {0, 2, -6}, .fieldOfView = 50};
//     frame.items.push_back({cube, {.color = {1, 0, 0, 1}}, eng::trs(pos, rot, vec3(1))});
//     frame.shadows.push_back({.position = feet, .radius = 0.4f});
//     renderer.render(frame, target);
#pragma once

#include <vector>

#include "engine/core/handles.h"
#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/material.h"
#include "engine/ui/draw_list.h"

namespace eng {

struct DrawItem {
  MeshId mesh;
  Material material;
  mat4 model{1.0f};
};

// A soft dark disc lying flat (facing +y) with its centre at `position`.
struct ShadowDisc {
  vec3 position{0.0f};
  float radius = 0.5f;
  float opacity = 0.45f;
};

enum class ParticleShape : unsigned char { Soft, Disc, Square };

// A camera-facing quad: Soft fades out from the centre, Disc is a hard
// circle, Square a flat tile (confetti).
struct Particle {
  vec3 position{0.0f};
  float size = 0.1f;     // world units, full width
  vec4 color{1.0f};
  float rotation = 0;    // degrees about the view axis
  ParticleShape shape = ParticleShape::Soft;
};

// Light, ambient, fog and sky of the whole frame.
struct Environment {
  vec3 lightDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
  vec3 lightColor{1.0f, 0.97f, 0.9f};
  float lightIntensity = 0.6f;
  vec3 ambientSky{0.56f, 0.59f, 0.66f};      // ambient from above ...
  vec3 ambientGround{0.36f, 0.33f, 0.35f};   // ... and from below
  vec3 skyTop{0.33f, 0.62f, 0.95f};
  vec3 skyHorizon{0.80f, 0.90f, 1.00f};
  vec3 skyBottom{0.62f, 0.72f, 0.85f};
  bool fog = true;
  vec3 fogColor{0.80f, 0.90f, 1.00f};        // usually the horizon colour
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

struct Frame {
  CameraView camera;
  Environment environment;
  std::vector<DrawItem> items;
  std::vector<ShadowDisc> shadows;
  std::vector<Particle> particles;
  std::vector<const UiDrawList*> overlays;

  void clear() {
    items.clear();
    shadows.clear();
    particles.clear();
    overlays.clear();
  }
};

// Counts of the last rendered frame.
struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int itemsDrawn = 0;   // draw items that reached the GPU
  int itemsCulled = 0;  // outside the view or with a stale mesh
  int uiQuads = 0;
};

}  // namespace eng
