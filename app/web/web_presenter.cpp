/*
 * Fills one HUD list per frame, then hands it to the scene render or, when that returns false, to
 * an otherwise empty frame.
 */
#include "app/web/web_presenter.h"

#include "engine/core/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"

WebPresenter::WebPresenter(const eng::Font* font) : view_(renderer_) {
  if (font) renderer_.setFont(*font);
}

void WebPresenter::present(eng::Scene& scene) {
  const eng::Screen& screen = scene.screen();
  if (auto* ui = scene.system<eng::UiSystem>()) {
    ui->buildDrawList(scene, hud_);
  } else {
    // hud_ is drawn either way, so an old list would show again.
    hud_.clear();
  }
  if (!view_.renderToScreen(scene, screen.width, screen.height, {&hud_})) {
    empty_.clear();
    empty_.overlays.push_back(&hud_);
    renderer_.renderToScreen(empty_, screen.width, screen.height);
  }
}
