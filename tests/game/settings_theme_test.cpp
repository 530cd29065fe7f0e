/*
 * Checks how theme files become colours, from one JSON text up to a whole start.
 * SettingsThemeData::parse takes a single text, loadAll reads a folder in order of file name,
 * checkThemes judges an asset folder before start-up, and installSettings refuses to build without
 * a theme. The file tests write into fresh temporary folders, and failures are told apart by their
 * error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/content/settings/settings_install.h"
#include "game/interface/settings/SettingsThemeData.h"
#include "settings_fixture.h"

namespace fs = std::filesystem;

TEST(SettingsTheme, ParsesColoursAndRefusesWhatIsNotATheme) {
  std::string error;
  // Eight digits carry alpha, so 80 becomes 128 / 255. Six digits mean opaque, and small letters
  // are accepted.
  const auto theme = SettingsThemeData::parse(R"({"m_MainColor": "#FF000080", "m_SecondaryColor": "#00ff00"})", error);
  ASSERT_TRUE(theme) << error;
  EXPECT_EQ(theme->m_MainColor, eng::vec4(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(theme->m_SecondaryColor, eng::vec4(0, 1, 0, 1));

  struct Case {
    const char* text;
    const char* error;
  };
  // The last row misspells m_MainColor, so that field is missing as well, but the unknown name is
  // what gets reported, which points straight at the typo.
  for (const Case& c : {
           Case{"", "not a JSON object"},
           Case{"[1, 2]", "not a JSON object"},
           Case{R"({"m_MainColor": "#FFFFFF"})", "missing field 'm_SecondaryColor'"},
           Case{R"({"m_MainColor": "#FFF", "m_SecondaryColor": "#FFFFFF"})", "field 'm_MainColor' wants a colour"},
           Case{R"({"m_MainColor": "#GGGGGG", "m_SecondaryColor": "#FFFFFF"})", "field 'm_MainColor' wants a colour"},
           Case{R"({"m_MainColor": [1, 1, 1], "m_SecondaryColor": "#FFFFFF"})", "field 'm_MainColor' wants a colour"},
           Case{R"({"m_MainColour": "#FFFFFF", "m_SecondaryColor": "#FFFFFF"})", "unknown field 'm_MainColour'"},
       }) {
    std::string why;
    EXPECT_FALSE(SettingsThemeData::parse(c.text, why)) << c.text;
    // rfind with position 0 matches at the start of the text only, so a message may go on with
    // details after the expected words.
    EXPECT_EQ(why.rfind(c.error, 0), 0u) << c.text << " -> " << why;
  }
}

TEST(SettingsTheme, StartUpRefusesAMissingEmptyOrDamagedThemeFolder) {
  std::string error;
  EXPECT_TRUE(settings::checkThemes(SettingsTest::sourceAssets(), error)) << error;

  const fs::path assets = SettingsTest::freshDir("themes");
  // freshDir() removes the folder and does not create it, so this first check runs against a path
  // that does not exist.
  EXPECT_FALSE(settings::checkThemes(assets.string(), error));
  EXPECT_NE(error.find("ThemeData"), std::string::npos) << error;

  fs::create_directories(assets / "ThemeData");
  std::ofstream(assets / "ThemeData" / "readme.txt") << "not a theme";
  // The folder exists now, but a .txt file does not count as a theme.
  EXPECT_FALSE(settings::checkThemes(assets.string(), error));
  EXPECT_NE(error.find("no theme in"), std::string::npos) << error;

  std::ofstream(assets / "ThemeData" / "b.json") << R"({"m_MainColor": "#FFFFFF", "m_SecondaryColor": "pink"})";
  EXPECT_FALSE(settings::checkThemes(assets.string(), error));
  // The error names both the file and the field, so a broken theme can be found among several.
  EXPECT_NE(error.find("b.json"), std::string::npos) << error;
  EXPECT_NE(error.find("m_SecondaryColor"), std::string::npos) << error;

  EXPECT_TRUE(settings::checkThemes("", error));  // tests without files keep the built-in colours
}

TEST(SettingsTheme, TheFirstThemeByFileNameIsTheOneUsed) {
  const fs::path folder = SettingsTest::freshDir("order") / "ThemeData";
  fs::create_directories(folder);
  // b.json is written before a.json, so the order below must come from the names and not from the
  // time of writing.
  std::ofstream(folder / "b.json") << R"({"m_MainColor": "#000000", "m_SecondaryColor": "#000000"})";
  std::ofstream(folder / "a.json") << R"({"m_MainColor": "#FFFFFF", "m_SecondaryColor": "#FFFFFF"})";
  std::vector<std::string> errors;
  const auto themes = SettingsThemeData::loadAll(folder.string(), errors);
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_TRUE(errors.empty());
  // The name is the file name without its extension. White against black shows that the colours
  // came from the same file.
  EXPECT_EQ(themes[0].name, "a");
  EXPECT_EQ(themes[0].m_MainColor, eng::vec4(1));
}

TEST_F(SettingsTest, InstallingWithoutAThemeBuildsNothing) {
  eng::EngineConfig config;
  config.assetDir = freshDir("bare").string();
  // Set up by hand because build() uses the real assets and asserts that installing succeeds. The
  // canvas and camera are added so that the theme is what is missing.
  engine_ = std::make_unique<eng::Engine>(config, store_);
  buildHudCanvas(scene());
  scene().create("Main Camera").addComponent<eng::Camera>();
  std::string error;
  EXPECT_FALSE(settings::installSettings(*engine_, {}, error));
  EXPECT_NE(error.find("no theme"), std::string::npos) << error;
  // Searches inactive objects too, so a half-built and hidden popup button or consent screen would
  // be noticed.
  EXPECT_EQ(scene().findIncludingInactive("Settings"), nullptr);
  EXPECT_EQ(scene().findIncludingInactive("ConsentCanvas"), nullptr);
}
