/*
 * Turns a scene into draw calls by gathering what each camera needs into one reused Frame and
 * handing that to the renderer. Both public entry points go through renderAll, which sorts the
 * cameras into those with a texture target and one for the main output, then clears, fills and
 * draws the Frame for each in turn. The main output comes last, so textures drawn by the other
 * cameras are already filled when its picture is made. Statistics are reset at the start of a call
 * and summed after each draw.
 */
#include "engine/render/scene_renderer.h"

#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

namespace {

ParticleShape shapeFor(int materialId) {
  switch (materialId) {
    case 1: return ParticleShape::Disc;
    case 2: return ParticleShape::Square;
    default: return ParticleShape::Soft;
  }
}

void addParticles(const ParticleSystem& ps, Frame& out) {
  const mat4 toWorld = ps.toWorld();
  const ParticleMaterial& m = ps.material();
  for (const EmittedParticle& p : ps.particles()) {
    // With w = 1 the system's translation applies to the particle's position; its size is passed
    // on without scaling by that matrix.
    out.particles.push_back({.position = vec3(toWorld * vec4(p.position, 1.0f)),
                             .size = p.size,
                             .color = p.color * m.tint,
                             .rotation = p.rotation,
                             .shape = shapeFor(m.id)});
  }
}

}  // namespace

// Walks the scene's lists of live renderers, shadows, particle systems and
// lights (engine/core/live_list.h), not every object.
void SceneRenderer::collect(const Scene& scene, const Camera& camera, Frame& out) {
  out.camera = camera.view();
  for (const MeshRenderer* r : scene.liveList<MeshRenderer>()) {
    if (r && r->mesh()) out.items.push_back({r->mesh(), r->material(), r->transform().localToWorldMatrix()});
  }
  for (const BlobShadow* s : scene.liveList<BlobShadow>()) {
    if (!s) continue;
    const ShadowDisc disc = s->disc();
    if (disc.opacity > 0.0f) out.shadows.push_back(disc);
  }
  for (const ParticleSystem* ps : scene.liveList<ParticleSystem>()) {
    if (ps && !ps->particles().empty()) addParticles(*ps, out);
  }
  for (const DirectionalLight* sun : scene.liveList<DirectionalLight>()) {
    if (!sun) continue;
    // Overwrites the light values copied from the caller's environment; with no live light those
    // stay as the caller set them.
    out.environment.lightDirection = sun->transform().forward();
    out.environment.lightColor = sun->color;
    out.environment.lightIntensity = sun->intensity;
    break;  // the first live light wins
  }
}

void SceneRenderer::add(const FrameStats& s) {
  stats_.drawCalls += s.drawCalls;
  stats_.triangles += s.triangles;
  stats_.itemsDrawn += s.itemsDrawn;
  stats_.itemsCulled += s.itemsCulled;
  stats_.uiQuads += s.uiQuads;
}

// Returns true only when a camera was drawn through drawMain, the one step in which the two public
// calls differ.
template <class DrawMain>
bool SceneRenderer::renderAll(const Scene& scene, std::span<const UiDrawList* const> overlays, DrawMain drawMain) {
  stats_ = {};
  cameras_.clear();
  const Camera* screen = nullptr;
  const Camera* main = Camera::main(scene);
  if (main && !main->targetTexture()) screen = main;
  for (const Camera* cam : scene.liveList<Camera>()) {
    if (!cam) continue;
    // A camera whose target was destroyed draws nowhere.
    if (!cam->targetTexture()) {
      // Takes effect only when the main camera is absent or draws into a texture; the first
      // candidate in list order is kept.
      if (!screen) screen = cam;
    } else if (renderer_.renderTargetSize(cam->targetTexture()).x > 0) {
      cameras_.push_back(cam);
    }
  }
  if (!screen && cameras_.empty()) return false;
  // Every camera's render is one frame of the game, however it leaves.
  struct FrameScope {
    // The destructor ends the frame on every return below, so beginFrame and endFrame stay paired.
    Renderer& renderer;
    explicit FrameScope(Renderer& r) : renderer(r) { renderer.beginFrame(); }
    ~FrameScope() { renderer.endFrame(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  } scope(renderer_);
  for (const Camera* cam : cameras_) {
    frame_.clear();
    // Copied afresh for each camera, because collect writes light values into the frame's own
    // copy.
    frame_.environment = environment;
    collect(scene, *cam, frame_);
    renderer_.render(frame_, cam->targetTexture());
    add(renderer_.lastFrameStats());
  }
  if (!screen) return false;
  frame_.clear();
  frame_.environment = environment;
  collect(scene, *screen, frame_);
  frame_.overlays.assign(overlays.begin(), overlays.end());
  drawMain(frame_);
  add(renderer_.lastFrameStats());
  return true;
}

bool SceneRenderer::render(const Scene& scene, RenderTargetId target, std::span<const UiDrawList* const> overlays) {
  return renderAll(scene, overlays, [&](const Frame& f) { renderer_.render(f, target); });
}

bool SceneRenderer::renderToScreen(const Scene& scene, int width, int height,
                                   std::span<const UiDrawList* const> overlays) {
  return renderAll(scene, overlays, [&](const Frame& f) { renderer_.renderToScreen(f, width, height); });
}

}  // namespace eng
