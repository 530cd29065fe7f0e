// A font baked once and kept: the first load bakes and stores, later loads
// read the store, and a store that is stale, damaged or unwritable only
// costs a bake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/ui/font_cache.h"

namespace eng::test {
namespace {

class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: ctest runs tests side by side.
    dir = std::filesystem::temp_directory_path() /
          ("tresses_font_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    cache = (dir / "font.font").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Loads through the cache; returns whether that load baked.
  bool load(const std::string& ttf = TRESSES_FONT_SUBSET) {
    std::string error;
    bool baked = false;
    auto font = loadFontBakedOnce(ttf, cache, &error, &baked);
    EXPECT_TRUE(font) << error;
    if (font) {
      EXPECT_TRUE(font->hasGlyph(U'★'));
    }
    return baked;
  }

  std::filesystem::path dir;
  std::string cache;
};

TEST_F(FontCacheTest, BakesOnceThenReadsTheStoredBake) {
  EXPECT_TRUE(load());
  EXPECT_TRUE(std::filesystem::exists(cache));
  EXPECT_FALSE(load());
  EXPECT_FALSE(load());
}

TEST_F(FontCacheTest, AStaleOrDamagedStoreIsBakedAgainAndReplaced) {
  // Another font's bake under the same name: the game's font with a byte
  // past its tables (other bytes, the same outlines).
  const auto other = dir / "other.ttf";
  std::filesystem::copy_file(TRESSES_FONT_SUBSET, other);
  std::ofstream(other, std::ios::app | std::ios::binary).put('\0');
  ASSERT_TRUE(load(other.string()));
  EXPECT_TRUE(load()) << "a bake of other bytes was taken for this font";
  EXPECT_FALSE(load());

  std::filesystem::resize_file(cache, 1000);  // cut short, as by a full disk
  EXPECT_TRUE(load());
  EXPECT_FALSE(load());
}

TEST_F(FontCacheTest, AnUnwritableStoreStillGivesTheFont) {
  cache = (dir / "missing-folder" / "font.font").string();
  EXPECT_TRUE(load());
  EXPECT_TRUE(load());
}

TEST_F(FontCacheTest, AMissingOrBrokenFontSaysWhich) {
  std::string error;
  EXPECT_FALSE(loadFontBakedOnce((dir / "absent.ttf").string(), cache, &error));
  EXPECT_NE(error.find("absent.ttf"), std::string::npos) << error;
  const auto junk = dir / "junk.ttf";
  std::ofstream(junk) << "not a font";
  EXPECT_FALSE(loadFontBakedOnce(junk.string(), cache, &error));
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::test
