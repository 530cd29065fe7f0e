/*
 * Connects the renderer, font and mesh library to a running engine and draws its scene to the
 * screen or to a picture. Construction registers the view's members with the scene as plain
 * pointers, and destruction takes them out again. Both drawing paths rebuild the same HUD list and
 * update the shared frame figures only when something was drawn.
 */
#include "app/game_view.h"

#include <stdexcept>

#include "engine/render/image.h"

std::unique_ptr<GameView> GameView::create(eng::Engine& engine, const std::string& fontPath, std::string& error) {
  std::string fontError;
  auto font = eng::Font::load(fontPath, &fontError);
  if (!font) {
    error = "cannot load the font " + fontPath + ": " + fontError;
    return nullptr;
  }
  return create(engine, std::move(font), error);
}

std::unique_ptr<GameView> GameView::create(eng::Engine& engine, std::unique_ptr<eng::Font> font, std::string& error) {
  try {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GameView>(new GameView(engine, std::move(font)));
  } catch (const std::exception& e) {
    error = std::string("cannot start the renderer: ") + e.what();
    return nullptr;
  }
}

GameView::GameView(eng::Engine& engine, std::unique_ptr<eng::Font> font)
    : engine_(engine), font_(std::move(font)), view_(renderer_), meshes_(&renderer_) {
  renderer_.setFont(*font_);
  engine_.ui().setFont(font_.get());
  eng::Scene& scene = engine_.scene();
  scene.setSystem<eng::Renderer>(&renderer_);
  scene.setSystem<eng::SceneRenderer>(&view_);
  scene.setSystem<models::MeshLibrary>(&meshes_);
  meshes_.bindAll(scene);  // a game built before the view
  // The lambda copies the shared pointer and not this, so a report written after the view is gone
  // still has its last figures.
  engine_.addReportWriter([stats = lastDrawn_](nlohmann::json& r) {
    r["render"] = {{"drawCalls", stats->drawCalls}, {"triangles", stats->triangles}, {"items", stats->itemsDrawn}};
  });
}

GameView::~GameView() {
  // The systems are cleared here because the members they point to are destroyed right after this
  // body.
  eng::Scene& scene = engine_.scene();
  scene.setSystem<eng::Renderer>(nullptr);
  scene.setSystem<eng::SceneRenderer>(nullptr);
  scene.setSystem<models::MeshLibrary>(nullptr);
  engine_.ui().setFont(nullptr);
}

void GameView::present(eng::Scene& scene) {
  engine_.ui().buildDrawList(scene, hud_);
  if (view_.renderToScreen(scene, scene.screen().width, scene.screen().height, {&hud_})) *lastDrawn_ = view_.stats();
}

bool GameView::draw(eng::RenderTargetId target) {
  eng::Scene& scene = engine_.scene();
  // A full copy, since the size is changed for this one drawing. A 540x960 capture of a 1080x1920
  // game is laid out at 540x960, then the game gets its own size back.
  const eng::Screen saved = scene.screen();
  const glm::ivec2 size = renderer_.renderTargetSize(target);
  scene.screen().width = size.x;
  scene.screen().height = size.y;
  // The immediate labels are the game's own: drawn with its scene current, as in a frame.
  engine_.within([&] { scene.drawGUI(); });
  engine_.ui().buildDrawList(scene, hud_);
  const bool drawn = view_.render(scene, target, {&hud_});
  scene.screen() = saved;
  if (drawn) *lastDrawn_ = view_.stats();
  return drawn;
}

bool GameView::capture(const std::string& pngPath, int width, int height, std::string& error) {
  const eng::RenderTargetId target = renderer_.createRenderTarget({.width = width, .height = height, .samples = 4});
  renderer_.finishCoarseCopies();  // as a running game would have them by now
  const bool drawn = draw(target);
  const eng::PixelImage picture = renderer_.readPixels(target);
  // Freed before the result is checked, so the failure return does not leave the target behind.
  renderer_.destroyRenderTarget(target);
  if (!drawn) {
    error = "the scene has no camera to draw";
    return false;
  }
  return eng::writePng(pngPath, picture, &error);
}
