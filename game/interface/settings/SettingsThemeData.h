// SettingsThemeData: the colours of the settings popup, one theme a file.
//
// Themes are JSON files in the asset folder "ThemeData" (any name ending in
// .json, taken in name order; the first is the one used):
//     {"m_MainColor": "#FFF6FBFF", "m_SecondaryColor": "#FF5C9E"}
// Colours are "#RRGGBB" or "#RRGGBBAA". Unknown fields are refused, so a
// typo is an error rather than a silently default colour.
//
//     std::vector<std::string> errors;
//     auto themes = SettingsThemeData::loadAll(assetDir + "/ThemeData", errors);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SettingsThemeData {
  std::string name;  // the file's name without .json
  eng::vec4 m_MainColor{1.0f};
  eng::vec4 m_SecondaryColor{1.0f};

  // One theme from a file's text; nullopt with `error` naming the field.
  static std::optional<SettingsThemeData> parse(std::string_view text, std::string& error);
  // Every readable theme of `folder`, in file-name order. Each unreadable
  // file or folder problem adds one line to `errors` (naming the file).
  static std::vector<SettingsThemeData> loadAll(const std::string& folder, std::vector<std::string>& errors);
};
