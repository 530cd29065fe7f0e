/*
 * Reads colour themes from JSON files and checks them strictly. loadAll() lists the folder, passes
 * each file's text to parse() and names the themes that come back; parse() hands each colour
 * string to parseColor(). A theme is either complete or refused, and a refused file adds an error
 * without stopping the rest.
 */
#include "game/interface/settings/SettingsThemeData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"

namespace {

// Turns two hex digits a channel into 0 to 1, so "80" becomes 128/255, about 0.5. `out` is written
// only once the whole string has passed.
bool parseColor(const std::string& text, eng::vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha keeps this 1 when the text has only six digits.
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Seven characters give three rounds and nine give four, so c[] is never overrun.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* first = text.data() + 1 + i * 2;
    auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops quietly at the first bad character; comparing `end` refuses "1G", which
    // would otherwise read as 1.
    if (ec != std::errc() || end != first + 2) return false;
    c[i] = static_cast<float>(value) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

std::optional<SettingsThemeData> SettingsThemeData::parse(std::string_view text, std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value, which the next test turns
  // into an error.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SettingsThemeData theme;
  for (const auto& [key, value] : doc.items()) {
    eng::vec4* target = key == "m_MainColor" ? &theme.m_MainColor
                        : key == "m_SecondaryColor" ? &theme.m_SecondaryColor
                                                    : nullptr;
    if (!target) {
      error = "unknown field '" + key + "'";
      return std::nullopt;
    }
    if (!value.is_string() || !parseColor(value.get<std::string>(), *target)) {
      error = "field '" + key + "' wants a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
      return std::nullopt;
    }
  }
  // The loop above sees only the fields present, so a missing one needs its own test or it would
  // stay white.
  for (const char* required : {"m_MainColor", "m_SecondaryColor"}) {
    if (!doc.contains(required)) {
      error = std::string("missing field '") + required + "'";
      return std::nullopt;
    }
  }
  return theme;
}

std::vector<SettingsThemeData> SettingsThemeData::loadAll(const std::string& folder,
                                                          std::vector<std::string>& errors) {
  std::string why;
  const auto files = eng::filesIn(folder, ".json", why);
  if (!files) {
    errors.push_back("theme folder " + folder + ": " + why);
    return {};
  }

  std::vector<SettingsThemeData> themes;
  for (const std::string& file : *files) {
    const std::optional<std::string> text = eng::readFile(file);
    if (!text) {
      errors.push_back("theme " + file + ": cannot be read");
      continue;
    }
    std::string error;
    std::optional<SettingsThemeData> theme = parse(*text, error);
    if (!theme) {
      errors.push_back("theme " + file + ": " + error);
      continue;
    }
    const std::size_t slash = file.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // For "x/pink.json" start is 2 and the length 11 - 2 - 5 = 4, giving "pink".
    theme->name = file.substr(start, file.size() - start - std::string_view(".json").size());
    themes.push_back(std::move(*theme));
  }
  return themes;
}
