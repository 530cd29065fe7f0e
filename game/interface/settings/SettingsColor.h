// SettingsColor: paints part of the settings popup from the theme.
//
// At creation Initialize() loads every theme of the asset folder
// "ThemeData" (EngineConfig::assetDir) into m_ThemesData and picks the first
// as m_ThemeData; then SetColor() applies it. Without any theme nothing is
// painted (the game refuses to start without one, see
// game/content/settings/settings_install.h). MainSettingsColor and
// SecondarySettingsColor paint the image on their object.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/interface/settings/SettingsThemeData.h"

class SettingsColor : public eng::Component {
 public:
  std::vector<SettingsThemeData> m_ThemesData;
  std::optional<SettingsThemeData> m_ThemeData;

  // The folder themes are loaded from, for an asset directory.
  static std::string themeFolder(const std::string& assetDir);

  virtual void Initialize();
  virtual void SetColor() {}

  void awake() override;
};
