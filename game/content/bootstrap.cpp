#include "game/content/bootstrap.h"

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/services/service_host.h"
#include "game/content/camera_rig.h"
#include "game/content/game_report.h"
#include "game/content/hud/hud_canvas.h"
#include "game/content/hud/wardrobe_install.h"
#include "game/content/levels/level_loader.h"
#include "game/content/levels/piece_registry.h"
#include "game/content/rivals/race_setting.h"
#include "game/content/rivals/rival_rig.h"
#include "game/content/rivals/rivals_report.h"
#include "game/content/runner_rig.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/sound/soundBoard.h"
#include "game/core/names.h"

namespace tresses {

namespace {

// Pulses are always recorded (the report lists them) and felt on the front
// end's device when it has one.
std::unique_ptr<eng::Haptics> makeHaptics(eng::Haptics* device) {
  auto recorder = std::make_unique<eng::RecordingHaptics>();
  recorder->feelOn(device);
  return recorder;
}

}  // namespace

bool bootstrap(eng::Engine& engine, const GameOptions& options, std::string& error) {
  // Everything that can be wrong with the levels is found before anything exists.
  std::vector<LevelData> levels = options.levels;
  if (levels.empty() && !loadLevels(options.levelsPath, gamePieceKinds(), levels, error)) return false;
  if (!settings::checkThemes(engine.config().assetDir, error)) return false;

  eng::Scene& scene = engine.scene();

  // Services first: the game state switches the haptics on when it is created.
  eng::Object& servicesObject = scene.create("Services");
  auto& services = servicesObject.addComponent<eng::ServiceHost>(
      makeHaptics(options.hapticsDevice), std::make_unique<eng::Analytics>(engine.config().dataDir),
      std::make_unique<eng::Ads>(options.ads));

  // Sounds next, so they are ready before anything can play one.
  scene.create("Sound").addComponent<soundBoard>();

  // The level manager before the game state, whose creation bounds the stored level by its templates.
  eng::Object& managerObject = scene.create(std::string(objectName::LevelManager));
  auto& manager = managerObject.addComponent<levelManager>();
  for (LevelData& level : levels) manager.levels.push_back(levelPrefab(std::move(level)));
  if (options.levelsAfter) options.levelsAfter(engine, manager);

  scene.create("Global").addComponent<global>();

  // Creation order is the after-frame order: the runner scales her
  // accessories, her hair trails, then the camera follows.
  eng::Object& runner = buildRunner(scene);
  buildCameraRig(scene, runner);
  // Rivals before the HUD, which keeps the place number only for registered ones.
  buildRivals(scene, runner, rivals::raceModeOn(engine.store(), options.race));
  buildHudCanvas(scene);
  hud::installWardrobe(engine, options.today);
  if (!settings::installSettings(engine, options.settingsOptions, error)) return false;

  engine.addPersistHook(global::saveOnExit);
  addGameReport(engine, services);
  addRivalsReport(engine);
  return true;
}

}  // namespace tresses
