/*
 * Each update polls the file watcher, and a reported change runs the reload. The reload parses
 * into a local list first, so a failed load leaves the manager's levels and the running one
 * untouched; a good one replaces the templates, brings the current level number into range, then
 * restarts play. The outcome is kept as one error string, which onGUI draws and the report writer
 * copies out.
 */
#include "game/content/levels/level_reloader.h"

#include <cstdio>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "game/content/levels/level_loader.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/core/object_refs.h"
#include "game/core/names.h"

// The callback holds this, so the reloader must stay at one address while the watcher lives, and
// path_ must stay declared ahead of watcher_ so it is ready when the callback runs.
levelReloader::levelReloader(std::string path)
    : path_(std::move(path)), watcher_([this] {
        std::string ignored;  // a folder left empty is reported by the reload itself
        std::vector<std::string> files = levelFiles(path_, ignored);
        if (files.empty()) files.push_back(path_);
        return files;
      }) {
}

void levelReloader::update() {
  if (watcher_.poll(time().unscaledTime)) reload();
}

void levelReloader::reload() {
  std::vector<LevelData> levels;
  std::string error;
  if (!loadLevels(path_, gamePieceKinds(), levels, error)) {
    error_ = error;
    std::fprintf(stderr, "tresses: reload: %s\n", error.c_str());
    return;
  }
  error_.clear();
  levelManager* manager = componentOn<levelManager>(scene(), objectName::LevelManager);
  if (!manager) return;
  manager->levels.clear();
  for (LevelData& level : levels) manager->levels.push_back(levelPrefab(std::move(level)));
  // With level 5 current and a count of 3, play goes back to level 1; level 3 of 3 stays.
  if (global::currentLevel() > global::levelCount()) global::currentLevel() = 1;

  // What the lose screen's retry does, then what the first tap does.
  eng::Object* camera = scene().find(objectName::MainCamera);
  if (::game* controller = camera ? camera->getComponent<::game>() : nullptr) controller->restart();
  if (scene().find("Screens")) {
    if (::ui* hud = ui::Instance()) hud->hideRestart();
  }
  if (player* runner = player::Instance()) runner->startGame();
  std::fprintf(stderr, "tresses: reloaded %s\n", path_.c_str());
}

void levelReloader::onGUI() {
  if (error_.empty()) return;
  eng::UiSystem* ui = scene().system<eng::UiSystem>();
  if (!ui) return;
  const eng::Screen& s = scene().screen();
  // On a screen 1000 high: text 18, margin 9, top 880 and a box 108 tall, ending at 988.
  const float size = static_cast<float>(s.height) * 0.018f;
  const float margin = size * 0.5f;
  // Low on the screen, under the start button and clear of the HUD's top row.
  const float top = static_cast<float>(s.height) * 0.88f;
  ui->gui().label(eng::Gui::fromTop(s, {margin, top, static_cast<float>(s.width) - 2 * margin, size * 6.0f}),
                  error_, {.fontSize = size, .color = {0.7f, 0.0f, 0.05f, 1.0f}, .wrap = true});
}

levelReloader& installLevelReloader(eng::Engine& engine, const std::string& levelsPath) {
  auto& reloader = engine.scene().create("LevelReloader").addComponent<levelReloader>(levelsPath);
  // The writer holds a Ref, so once the component is gone it gets null and adds no levelError.
  engine.addReportWriter([ref = eng::Ref<levelReloader>(&reloader)](nlohmann::json& r) {
    if (levelReloader* l = ref.get()) r["levelError"] = l->error();
  });
  return reloader;
}
