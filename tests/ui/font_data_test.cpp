// Baked fonts: the bake of the game's font subset, its file format and what
// a damaged file is refused with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include <unistd.h>

#include "engine/ui/font.h"
#include "engine/ui/font_bake.h"
#include "engine/ui/font_data.h"

namespace eng::test {
namespace {

// The subset's bake, made once for the suite (it takes a tenth of a second).
class FontDataTest : public ::testing::Test {
 protected:
  // The font's bytes are read first and kept, because a later test hashes them as well as the bake
  // being made from them.
  static void SetUpTestSuite() {
    ASSERT_TRUE(readFileBytes(TRESSES_FONT_SUBSET, ttf_));
    std::string error;
    auto baked = bakeFont(ttf_, &error);
    ASSERT_TRUE(baked) << error;
    baked_ = new FontData(std::move(*baked));
  }
  static void TearDownTestSuite() {
    // Deleting is harmless if the bake failed and the pointer is still null; clearing it keeps no
    // dangling pointer after the suite.
    delete baked_;
    baked_ = nullptr;
  }
  // Valid between suite set-up and tear-down; it dereferences the pointer without a check.
  static const FontData& baked() { return *baked_; }
  static std::vector<unsigned char> ttf_;
  static FontData* baked_;
};
std::vector<unsigned char> FontDataTest::ttf_;
FontData* FontDataTest::baked_ = nullptr;

// Writes the low byte first, whatever the machine's own order: 99 becomes 99, 0, 0, 0. The caller
// must leave four bytes from `at` inside the vector.
void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
// Copies the bit pattern rather than converting the value, so a NaN reaches the file as a NaN.
void putF32(std::vector<unsigned char>& bytes, std::size_t at, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  putU32(bytes, at, bits);
}

// Where things sit in the file (see font_data.cpp).
constexpr std::size_t kVersionAt = 8, kAscentAt = 20, kGlyphCountAt = 32, kKerningCountAt = 36, kWidthAt = 40;
// Glyph i starts at 48 + 40 * i, so glyph 3 is at 168; the kerning pairs follow the last glyph.
constexpr std::size_t kGlyphsAt = 48, kGlyphBytes = 40;

TEST_F(FontDataTest, TheBuildsFontFileIsTheBakeOfTheSubset) {
  std::string error;
  const std::optional<FontData> built = readFontData(TRESSES_FONT_FILE, &error);
  ASSERT_TRUE(built) << error;
  // Comparing the encoded bytes covers all that the format stores in one check, including the
  // order of the glyphs.
  EXPECT_EQ(encodeFontData(*built), encodeFontData(baked()));
  EXPECT_EQ(built->sourceHash, fontSourceHash(ttf_));
}

TEST_F(FontDataTest, HoldsEveryCharacterOfTheSubsetAndItsKerning) {
  std::string error;
  auto font = Font::fromData(baked(), &error);
  ASSERT_TRUE(font) << error;
  // ASCII and Latin-1 whole, and the HUD's symbols.
  for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<std::uint32_t>(c);
  // The two ranges skip the control codes 0x00 to 0x1F and 0x7F to 0x9F, which have no shape to
  // draw.
  for (char32_t c = 0xA0; c <= 0xFF; ++c) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'–', U'…', U'€', U'→', U'▶', U'★', U'☝', U'♥', U'✔', U'✖', U'❤'}) {
    EXPECT_TRUE(font->hasGlyph(c)) << static_cast<std::uint32_t>(c);
  }
  // A character outside the subset must be reported missing, or the checks above would prove
  // nothing.
  EXPECT_FALSE(font->hasGlyph(U'中'));
  // Kerning pulls "AV" together and leaves "HH" alone.
  const TextStyle style{.size = 100};
  const auto width = [&](const char* s) { return font->measure(s, style).x; };
  // At size 100 the pair must be more than one unit narrower than its letters apart, well beyond
  // rounding; "HH" may differ by rounding alone.
  EXPECT_LT(width("AV"), width("A") + width("V") - 1.0f);
  EXPECT_NEAR(width("HH"), 2 * width("H"), 1e-3f);
}

TEST_F(FontDataTest, FileRoundTripKeepsEverything) {
  // The process id keeps test processes that run at the same time from sharing the file.
  const auto path = std::filesystem::temp_directory_path() / ("tresses_font_data_" + std::to_string(getpid()) + ".font");
  std::string error;
  ASSERT_TRUE(writeFontData(path.string(), baked(), &error)) << error;
  const std::optional<FontData> back = readFontData(path.string(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(encodeFontData(*back), encodeFontData(baked()));
  // A finished write may leave no partial file beside the real one.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
  std::filesystem::remove(path);
  EXPECT_FALSE(writeFontData("/nonexistent/dir/x.font", baked(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(FontDataTest, DamagedFilesAreRefusedSayingWhat) {
  const std::vector<unsigned char> good = encodeFontData(baked());
  // The undamaged bytes must decode first, so that a refusal below can come from the damage alone.
  ASSERT_TRUE(decodeFontData(good));
  const std::uint32_t glyphs = static_cast<std::uint32_t>(baked().glyphs.size());
  // Depends on how many glyphs the subset has, so it is computed: 200 glyphs would put the pairs
  // at 48 + 200 * 40 = 8048.
  const std::size_t kerningAt = kGlyphsAt + glyphs * kGlyphBytes;
  struct Case {
    const char* name;
    // A plain function pointer, which lambdas convert to only without captures; that is why the
    // kerning offset is passed in as an argument.
    void (*damage)(std::vector<unsigned char>&, std::size_t kerningAt);
    const char* says;
  };
  // The edits hit single fields and leave the rest intact, so each message has one cause. The uv
  // case writes 7 at byte 24 of glyph 3, 168 + 24 = 192; the order case writes character 0x21 over
  // glyph 5's at 48 + 200 = 248, behind a higher one. Counts of 0xFFFFFFFF must be refused by
  // range, since sizes computed from them could overflow or ask for huge memory.
  const Case cases[] = {
      {"empty", [](auto& b, std::size_t) { b.clear(); }, "not a baked font"},
      {"a TrueType font", [](auto& b, std::size_t) { b = {0, 1, 0, 0, 0, 12, 0, 128, 0, 3, 0, 64}; }, "not a baked font"},
      {"newer format", [](auto& b, std::size_t) { putU32(b, kVersionAt, 99); }, "format 99"},
      {"cut short", [](auto& b, std::size_t) { b.resize(b.size() - 100); }, "cut short"},
      {"padded", [](auto& b, std::size_t) { b.push_back(0); }, "cut short or padded"},
      {"huge glyph count", [](auto& b, std::size_t) { putU32(b, kGlyphCountAt, 0xFFFFFFFF); }, "out of range"},
      {"huge atlas", [](auto& b, std::size_t) { putU32(b, kWidthAt, 1u << 30); }, "out of range"},
      {"more kerning than pairs", [](auto& b, std::size_t) { putU32(b, kKerningCountAt, 0xFFFFFFFF); }, "out of range"},
      {"metrics not a number", [](auto& b, std::size_t) { putF32(b, kAscentAt, std::numeric_limits<float>::quiet_NaN()); },
       "line metrics"},
      {"uv outside the atlas", [](auto& b, std::size_t) { putF32(b, kGlyphsAt + 3 * kGlyphBytes + 24, 7.0f); }, "glyph 3"},
      {"glyphs out of order", [](auto& b, std::size_t) { putU32(b, kGlyphsAt + 5 * kGlyphBytes, 0x21); }, "glyph 5"},
      {"kerning names a glyph past the end", [](auto& b, std::size_t at) { b[at] = 0xFF, b[at + 1] = 0xFF; },
       "kerning pair 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so damages do not add up.
    std::vector<unsigned char> bytes = good;
    c.damage(bytes, kerningAt);
    std::string error;
    EXPECT_FALSE(decodeFontData(bytes, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(FontBake, RefusesWhatItCannotBake) {
  std::vector<unsigned char> whole;
  ASSERT_TRUE(readFileBytes(TRESSES_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf", whole));
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* says;
  };
  // The first two inputs are both 12 bytes long, so size does not separate them: the second opens
  // with the TrueType version 0, 1, 0, 0 but lists zero tables, and so fails at a later stage. The
  // third is a sound font, refused for its number of characters.
  const Case cases[] = {
      {"junk", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, "not a TrueType font"},
      {"a header and nothing else", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "cannot be read"},
      {"a whole font of thousands of characters", whole, "bake a subset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(bakeFont(c.bytes, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng::test
