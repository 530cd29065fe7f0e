// Font loading and text layout (CPU only: quads, no pixels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/font.h"

namespace eng::test {
namespace {

// Checks font loading, text layout and UTF-8 decoding through the quads and sizes the font
// returns, so no GL context is needed. One font is loaded for the whole FontTest suite and shared
// through font(); the decoding test stands apart from the fixture. Layout tests fill a fresh
// UiDrawList, then look at its quad count, the box inkBounds puts round the quads, or the size
// that drawText and measure return. Canvas y points up: a rect's y is its bottom edge and top()
// its upper one.
const std::string kFontPath = TRESSES_FONT_FILE;

class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = Font::load(kFontPath, &error);
    ASSERT_TRUE(font_) << error;
  }
  // Frees the font when the suite ends instead of leaving it to static destruction at program
  // exit.
  static void TearDownTestSuite() { font_.reset(); }
  const Font& font() { return *font_; }
  static std::unique_ptr<Font> font_;
};
std::unique_ptr<Font> FontTest::font_;

// Smallest rect round the quads' rects, which include any padding round the letters. The limits
// start inside out so the first quad replaces all four; an empty list would give a width of -2e9,
// so callers need at least one quad. Quads {0,0,10,10} and {12,-3,5,8} give {0,-3,17,13}.
UiRect inkBounds(const UiDrawList& list) {
  float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
  for (const UiQuad& q : list.quads) {
    l = std::min(l, q.rect.x), b = std::min(b, q.rect.y);
    r = std::max(r, q.rect.right()), t = std::max(t, q.rect.top());
  }
  return {l, b, r - l, t - b};
}

TEST_F(FontTest, HoldsAnAtlasWithTheLettersTheGameUses) {
  const FontAtlas& atlas = font().atlas();
  // One entry per texel with no row padding. The cast makes the product a size_t rather than an
  // int.
  EXPECT_EQ(atlas.pixels.size(), static_cast<std::size_t>(atlas.width) * atlas.height);
  for (char32_t c : {U'A', U'z', U'0', U'%', U'+', U'é', U'×', U'★'}) EXPECT_TRUE(font().hasGlyph(c)) << static_cast<std::uint32_t>(c);
  EXPECT_GT(font().lineHeight(10), font().ascent(10));
}

TEST_F(FontTest, LoadFailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(Font::load("/nonexistent/font.ttf", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  const auto junk = std::filesystem::temp_directory_path() / "tresses_not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before load
  // opens the file.
  std::ofstream(junk) << "this is not a font at all";
  EXPECT_FALSE(Font::load(junk.string(), &error));
  EXPECT_NE(error.find("not a baked font file"), std::string::npos);
  EXPECT_NE(error.find(junk.string()), std::string::npos);
  EXPECT_FALSE(Font::fromData({}, &error));
  EXPECT_NE(error.find("atlas"), std::string::npos);
}

TEST_F(FontTest, OneQuadPerVisibleLetterScaledBySize) {
  UiDrawList list;
  const vec2 small = font().drawText(list, "Hi you", {.size = 20}, {0, 0, 1000, 100});
  EXPECT_EQ(list.quads.size(), 5u);  // the space has no quad
  for (const UiQuad& q : list.quads) EXPECT_EQ(q.fill, UiFill::Glyph);
  // Sets measure at size 40 against what drawText returned at size 20, so this fails if size does
  // not scale linearly or if the two calls disagree.
  const vec2 big = font().measure("Hi you", {.size = 40});
  EXPECT_NEAR(big.x, 2 * small.x, 1e-3f);
  EXPECT_NEAR(big.y, 2 * small.y, 1e-3f);
  EXPECT_GT(font().measure("WWWW", {.size = 20}).x, font().measure("iiii", {.size = 20}).x);
}

TEST_F(FontTest, AlignmentPlacesTheBlockInTheBox) {
  const UiRect box{100, 200, 600, 300};
  struct Case {
    TextAlign h;
    TextVerticalAlign v;
  };
  for (Case c : {Case{TextAlign::Left, TextVerticalAlign::Top}, Case{TextAlign::Center, TextVerticalAlign::Middle},
                 Case{TextAlign::Right, TextVerticalAlign::Bottom}}) {
    UiDrawList list;
    const TextStyle style{.size = 50, .align = c.h, .verticalAlign = c.v};
    const vec2 size = font().drawText(list, "Tresses", style, box);
    const UiRect ink = inkBounds(list);
    // 10 units at size 50.
    const float slack = 0.2f * style.size;  // distance-field padding and side bearings
    SCOPED_TRACE(static_cast<int>(c.h));
    // Where the ink should sit for each alignment, against where it is.
    const float expectedX = c.h == TextAlign::Left     ? box.x
                            : c.h == TextAlign::Center ? box.x + box.width * 0.5f - ink.width * 0.5f
                                                       : box.right() - ink.width;
    // The box spans y 200 to 500, so Top expects the ink's lower edge at 500 minus its height,
    // Middle centres it on 350, and Bottom puts it at 200.
    const float expectedY = c.v == TextVerticalAlign::Top      ? box.top() - ink.height
                            : c.v == TextVerticalAlign::Middle ? box.y + box.height * 0.5f - ink.height * 0.5f
                                                               : box.y;
    EXPECT_NEAR(ink.x, expectedX, slack);
    EXPECT_NEAR(ink.y, expectedY, slack);
    EXPECT_LE(size.x, box.width);
  }
}

TEST_F(FontTest, LinesBreakAtNewlinesAndBeforeWordsThatDoNotFit) {
  const TextStyle style{.size = 30};
  const float line = font().lineHeight(30);
  // Height of a one-line block. Each further line adds one lineHeight, so n lines measure one + (n
  // - 1) * line.
  const float one = font().measure("GAME OVER", style).y;
  EXPECT_NEAR(font().measure("GAME\nOVER", style).y, one + line, 1e-3f);
  // The empty line between the two newlines still takes its height: three lines in all.
  EXPECT_NEAR(font().measure("a\n\nb", style).y, one + 2 * line, 1e-3f);

  // Wrapping: a box just wider than "GAME" puts each word on its own line.
  const float gameWidth = font().measure("GAME", style).x;
  EXPECT_NEAR(font().measure("GAME OVER", style, gameWidth * 1.3f).y, one + line, 1e-3f);
  // With wrap off the width limit must have no effect, though the text is clearly wider than it.
  EXPECT_NEAR(font().measure("GAME OVER", {.size = 30, .wrap = false}, gameWidth).y, one, 1e-3f);
  // A word wider than the box is split so no line overflows it.
  const vec2 split = font().measure("ABCDEFGHIJKLMNOP", style, gameWidth);
  EXPECT_LE(split.x, gameWidth + 1e-3f);
  // Sixteen letters in a box the width of four need at least three lines.
  EXPECT_GE(split.y, one + 2 * line - 1e-3f);
  // Every letter still comes out, and nothing loops forever on a too-narrow box.
  UiDrawList list;
  // No letter fits in a width of 1 at size 30, so layout has to place a letter even where it
  // overflows.
  font().drawText(list, "narrow", style, {0, 0, 1, 100});
  EXPECT_EQ(list.quads.size(), 6u);
}

TEST_F(FontTest, LabelHasItsTopLeftAtThePosition) {
  UiDrawList list;
  const vec2 size = drawLabel(list, font(), {50, 500}, "Score 120", 32, {1, 1, 0, 1});
  const UiRect ink = inkBounds(list);
  EXPECT_NEAR(ink.x, 50, 8);
  EXPECT_NEAR(ink.top(), 500, 8);
  // Text hangs down from the position: the ink must reach more than 20 units below y = 500.
  EXPECT_LT(ink.y, 500 - 20);
  EXPECT_NEAR(size.x, font().measure("Score 120", {.size = 32}).x, 1e-3f);
  EXPECT_EQ(list.quads[0].color, vec4(1, 1, 0, 1));
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // C3 A9 carries the bits 3 and 0x29, and 3 * 64 + 41 = 233, which is é.
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x98\x85"), std::u32string(U"Aé★"));
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
  struct Case {
    const char* bytes;
    std::u32string expected;
  };
  // Each rejected byte becomes one U+FFFD and decoding resumes at the next byte, so the two-byte
  // overlong form gives two marks and the three-byte surrogate three. In "\x80x" the escape ends
  // at x because x is no hex digit; a letter from a to f there would be read as part of the
  // escape.
  const Case bad[] = {
      {"\xC3", U"\uFFFD"},            // truncated
      {"\x80x", U"\uFFFDx"},          // stray continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : bad) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST_F(FontTest, UnknownLettersDrawAsQuestionMarks) {
  UiDrawList a, b;
  font().drawText(a, "\xE4\xB8\xAD", {.size = 20}, {0, 0, 100, 100});  // a CJK letter the font lacks
  font().drawText(b, "?", {.size = 20}, {0, 0, 100, 100});
  ASSERT_EQ(a.quads.size(), 1u);
  // Equal uv rects mean both quads sample the same place in the atlas.
  EXPECT_EQ(a.quads[0].uv, b.quads[0].uv);
}

}  // namespace
}  // namespace eng::test
