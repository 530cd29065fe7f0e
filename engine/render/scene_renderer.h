// SceneRenderer: draws a scene as its cameras see it.
//
// Walks the scene's live lists each frame into one reused eng::Frame: every
// live MeshRenderer (with its object's world matrix), every live BlobShadow's
// disc, every live ParticleSystem's particles (material id 0 soft, 1 disc,
// 2 square; tint multiplies the colour) and the first live
// DirectionalLight. Cameras with a target texture are drawn into their
// targets first, then the screen camera (the main camera, or if that one
// draws into a texture the first live camera that does not) into the given
// target or the screen, with the UI overlays on top. Borrows the renderer;
// owns only the Frame and scratch lists, reused so frames do not allocate.
//
//     eng::SceneRenderer view(renderer);
//     view.environment.fogEnd = 120;
//     ui.buildDrawList(scene, hud);
//     view.renderToScreen(scene, width, height, {&hud});
//     int calls = view.stats().drawCalls;
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/renderer.h"

namespace eng {

class Scene;
class Camera;

class SceneRenderer {
 public:
  explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

  Environment environment;

  // False (and nothing drawn) when the scene has no live camera.
  bool render(const Scene& scene, RenderTargetId target, std::span<const UiDrawList* const> overlays = {});
  bool renderToScreen(const Scene& scene, int width, int height, std::span<const UiDrawList* const> overlays = {});
  bool render(const Scene& scene, RenderTargetId target, std::initializer_list<const UiDrawList*> overlays) {
    return render(scene, target, std::span<const UiDrawList* const>(overlays.begin(), overlays.size()));
  }
  bool renderToScreen(const Scene& scene, int width, int height, std::initializer_list<const UiDrawList*> overlays) {
    return renderToScreen(scene, width, height, std::span<const UiDrawList* const>(overlays.begin(), overlays.size()));
  }

  // Summed over every camera drawn by the last call.
  const FrameStats& stats() const { return stats_; }

  // Appends what `camera` sees of the scene to `out` (camera, light, items,
  // shadows, particles); the caller clears `out` and owns its environment.
  void collect(const Scene& scene, const Camera& camera, Frame& out);

 private:
  template <class DrawMain>
  bool renderAll(const Scene& scene, std::span<const UiDrawList* const> overlays, DrawMain drawMain);
  void add(const FrameStats& s);

  Renderer& renderer_;
  Frame frame_;
  std::vector<const Camera*> cameras_;
  FrameStats stats_;
};

}  // namespace eng
