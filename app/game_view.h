// GameView: draws the running game — the scene through its cameras, then
// the HUD canvas and the immediate labels — with one renderer.
//
// Needs a current GLES 3 context (the window's, the browser's, or an
// offscreen one) for its whole life. Create it after the Engine: it
// registers the renderer, the scene renderer and the models' mesh library as
// scene systems, so every model created later gets its GPU mesh the moment it
// is made, and the models of a game built before it (the window builds the
// game while the window opens) get theirs as the view is created. Destroy it
// before the context. It adds `render`
// (draw calls, triangles and items of the last frame drawn) to the engine's
// report.
//
//     auto view = GameView::create(engine, fontPath, error);
//     engine.setPresenter(view.get());          // window: draw every frame
//     view->capture("shot.png", 1080, 1920, e);  // headless: one picture
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "game/content/models/model_instance.h"

class GameView final : public eng::FramePresenter {
 public:
  // Null with a reason when the renderer cannot start or the font is missing.
  static std::unique_ptr<GameView> create(eng::Engine& engine, const std::string& fontPath, std::string& error);
  // With a font already loaded (the web bakes its own); `font` is not null.
  static std::unique_ptr<GameView> create(eng::Engine& engine, std::unique_ptr<eng::Font> font, std::string& error);
  ~GameView() override;

  // Draws the frame into the default framebuffer at the scene's screen size.
  void present(eng::Scene& scene) override;
  // Draws the current state into a width x height picture and writes it as PNG.
  bool capture(const std::string& pngPath, int width, int height, std::string& error);
  // Draws the current state into `target`, laid out for the target's size;
  // false when the scene has no camera.
  bool draw(eng::RenderTargetId target);

  eng::Renderer& renderer() { return renderer_; }
  const eng::FrameStats& stats() const { return view_.stats(); }
  // What the last drawn frame cost (zero before the first).
  const eng::FrameStats& lastDrawn() const { return *lastDrawn_; }

 private:
  GameView(eng::Engine& engine, std::unique_ptr<eng::Font> font);

  eng::Engine& engine_;
  std::unique_ptr<eng::Font> font_;
  eng::Renderer renderer_;
  eng::SceneRenderer view_;
  models::MeshLibrary meshes_;
  eng::UiDrawList hud_;
  // Shared with the report writer, which may outlive the view.
  std::shared_ptr<eng::FrameStats> lastDrawn_ = std::make_shared<eng::FrameStats>();
};
