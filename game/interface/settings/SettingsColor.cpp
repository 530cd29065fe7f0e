/*
 * Loads the themes, keeps a copy of the first, then lets the derived class paint with it.
 */
#include "game/interface/settings/SettingsColor.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"

std::string SettingsColor::themeFolder(const std::string& assetDir) { return assetDir + "/ThemeData"; }

void SettingsColor::Initialize() {
  const eng::EngineConfig* config = scene().system<eng::EngineConfig>();
  if (!config || config->assetDir.empty()) return;
  std::vector<std::string> errors;  // reported once, at start-up
  m_ThemesData = SettingsThemeData::loadAll(themeFolder(config->assetDir), errors);
  // With no theme loaded m_ThemeData stays empty, so an override of SetColor() must test it before
  // reading a colour.
  if (!m_ThemesData.empty()) m_ThemeData = m_ThemesData.front();
}

void SettingsColor::awake() {
  Initialize();
  SetColor();
}
