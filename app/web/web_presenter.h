// WebPresenter: phase 10 of the web build's frame, drawn into the canvas.
//
// Owns the renderer (created on the canvas' WebGL2 context, which must be
// current and outlive it), the scene walk and the HUD's draw list. Each
// present() lays out the UI canvases and labels, then draws what the main
// camera sees with the UI on top, at the scene's screen size; before the
// game has a camera it draws the empty sky, so the page never shows a
// stale or black canvas.
//
//     WebPresenter presenter(font);   // throws std::runtime_error without GLES 3
//     engine.setPresenter(&presenter);
#pragma once

#include "engine/render/frame.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/draw_list.h"

namespace eng {
class Font;
}

class WebPresenter final : public eng::FramePresenter {
 public:
  // `font` may be null (text then draws nothing); it must outlive the presenter.
  explicit WebPresenter(const eng::Font* font);
  void present(eng::Scene& scene) override;
  const eng::FrameStats& stats() const { return view_.stats(); }

 private:
  eng::Renderer renderer_;
  eng::SceneRenderer view_;
  eng::UiDrawList hud_;
  eng::Frame empty_;
};
