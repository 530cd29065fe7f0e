#include "game/content/settings/settings_install.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "game/content/settings/consent_screen.h"
#include "game/content/settings/settings_button.h"
#include "game/content/settings/settings_report.h"
#include "game/interface/DepthTexture.h"
#include "game/interface/fps.h"
#include "game/interface/screenshot.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/interface/settings/SettingsColor.h"
#include "game/interface/settings/SettingsThemeData.h"
#include "game/core/names.h"

namespace settings {

bool checkThemes(const std::string& assetDir, std::string& error) {
  // Like an empty data directory, an empty asset directory means a test
  // without files: the popup keeps its built-in colours.
  if (assetDir.empty()) return true;
  const std::string folder = SettingsColor::themeFolder(assetDir);
  std::vector<std::string> problems;
  const std::vector<SettingsThemeData> themes = SettingsThemeData::loadAll(folder, problems);
  if (themes.empty()) {
    error = "settings: no theme in " + folder + " (the settings popup needs at least one .json theme)";
    if (!problems.empty()) error += "; " + problems.front();
    return false;
  }
  // A damaged theme is an authoring mistake worth stopping for, even beside good ones.
  if (!problems.empty()) {
    error = "settings: " + problems.front();
    return false;
  }
  return true;
}

bool installSettings(eng::Engine& engine, const SettingsOptions& options, std::string& error) {
  eng::Scene& scene = engine.scene();
  eng::Object* hud = scene.findIncludingInactive(objectName::Canvas);
  eng::Object* camera = scene.findIncludingInactive(objectName::MainCamera);
  if (!hud || !camera) {
    error = std::string("settings: the scene has no ") + (hud ? "\"Main Camera\"" : "HUD \"Canvas\"") +
            " to attach to";
    return false;
  }
  if (!checkThemes(engine.config().assetDir, error)) return false;

  buildConsentScreen(scene, options.consent);
  scene.create("ComfortDefaults").addComponent<ComfortDefaults>().reduceMotion = options.systemReducedMotion;
  // Inside the run's HUD group, so the win and lose screens cover it.
  eng::Object* runHud = hud->find("Hud");
  buildSettingsButton(runHud ? *runHud : *hud);
  camera->addComponent<screenshot>();
  camera->addComponent<DepthTexture>();
  if (options.showFps) scene.create("FrameTime").addComponent<fps>();
  addSettingsReport(engine);
  return true;
}

}  // namespace settings
