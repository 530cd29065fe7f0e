/*
 * Checks what the UI system puts in its draw list: quad order, colours, rectangles, clips and the
 * layout of text. A test places elements under the fixture's 1080 x 1920 canvas, calls draw() to
 * rebuild the shared list, then compares the quads with positions worked out by hand or with
 * tolerances scaled to the font size. Rectangles are in screen pixels with y growing upwards, so a
 * default placement is centred on (540, 960). Touches and immediate labels also need frame(),
 * which gives the UI its turn between two draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

class UiDrawTest : public UiFixture {
 protected:
  // The font is loaded once for the suite and shared through a raw static pointer. release() gives
  // up the smart pointer's ownership, so TearDownTestSuite has to delete it.
  static void SetUpTestSuite() {
    std::string error;
    font_ = Font::load(TRESSES_FONT_FILE, &error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // Each test gets a fresh fixture with its own UiSystem, so the shared font has to be handed over
  // again.
  void SetUp() override { ui.setFont(font_); }

  Image& image(const std::string& name, const Placement& p, vec4 color = vec4(1), Object* parent = nullptr) {
    auto& img = element(name, p, parent).addComponent<Image>();
    img.setColor(color);
    return img;
  }
  // Returns the one member list, refilled on each call. A reference kept from an earlier draw()
  // therefore shows the newest quads, so finish checks on the old contents, or copy them, before
  // drawing again.
  const UiDrawList& draw() {
    ui.buildDrawList(scene, list);
    return list;
  }

  static Font* font_;
  UiDrawList list;
};

Font* UiDrawTest::font_ = nullptr;

// Bounds of quads [first, end) of a list.
UiRect inkBounds(const UiDrawList& l, std::size_t first = 0) {
  // The bounds start inside out, so the first quad replaces all four. With no quads from `first`
  // on, width and height come out as minus infinity, not zero.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (std::size_t i = first; i < l.quads.size(); ++i) {
    const UiRect& r = l.quads[i].rect;
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.right());
    y1 = std::max(y1, r.top());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Letter quads carry a clear margin around the ink (the distance field's
// falloff), so text may reach `margin` past its box.
bool inside(const UiRect& inner, const UiRect& outer, float margin = 0.5f) {
  return inner.x >= outer.x - margin && inner.y >= outer.y - margin && inner.right() <= outer.right() + margin &&
         inner.top() <= outer.top() + margin;
}

TEST_F(UiDrawTest, QuadsFollowDrawOrderAndSkipWhatIsHidden) {
  Image& parent = image("Parent", {.size = {400, 400}}, {1, 0, 0, 1});
  image("Child", {.size = {100, 100}}, {0, 1, 0, 1}, &parent.object());
  image("Sibling", {.position = {0, 300}}, {0, 0, 1, 1});
  // Created after the other images and outside the fixture's canvas, so only its sort order of -1
  // can bring its quad to the front of the list.
  Object& back = scene.create("Backdrop");
  back.addComponent<Canvas>().sortOrder = -1;
  image("Back", {}, {1, 1, 0, 1}, &back);
  image("Off", {}).object().setActive(false);
  image("Disabled", {}).setEnabled(false);

  const UiDrawList& l = draw();
  ASSERT_EQ(l.quads.size(), 4u);
  EXPECT_EQ(l.quads[0].color, vec4(1, 1, 0, 1));  // the lower canvas first
  EXPECT_EQ(l.quads[1].color, vec4(1, 0, 0, 1));
  EXPECT_EQ(l.quads[2].color, vec4(0, 1, 0, 1));
  EXPECT_EQ(l.quads[3].color, vec4(0, 0, 1, 1));
  // Centred on the canvas: 540 - 200 = 340 and 960 - 200 = 760.
  expectRect(l.quads[1].rect, 340, 760, 400, 400);
  EXPECT_EQ(l.canvasSize, vec2(1080, 1920));
}

TEST_F(UiDrawTest, NestedCanvasGroupsMultiplyAlpha) {
  canvasObject->addComponent<CanvasGroup>().setAlpha(0.5f);
  Object& panel = element("Panel", {.size = {400, 400}});
  panel.addComponent<CanvasGroup>().setAlpha(0.5f);
  image("Icon", {}, {1, 1, 1, 0.8f}, &panel);
  const UiDrawList& l = draw();
  ASSERT_EQ(l.quads.size(), 1u);
  // Both groups and the image's own alpha multiply, 0.5 * 0.5 * 0.8 = 0.2, while the colour
  // channels stay as they were.
  EXPECT_NEAR(l.quads[0].color.a, 0.2f, 1e-6f);
  EXPECT_NEAR(l.quads[0].color.r, 1.0f, 1e-6f);

  panel.getComponent<CanvasGroup>()->setAlpha(0.0f);  // a faded-out panel adds nothing
  EXPECT_TRUE(draw().quads.empty());
  panel.getComponent<CanvasGroup>()->setAlpha(std::nanf(""));
  // A stored NaN would fail this, since NaN compares unequal to everything.
  EXPECT_EQ(panel.getComponent<CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(UiDrawTest, ButtonsShowPressedAndDisabledTints) {
  Object& o = element("Ok", {.size = {300, 200}});
  o.addComponent<Image>();
  auto& b = o.addComponent<Button>();
  EXPECT_EQ(draw().quads[0].color, b.colors.normal);
  input.touchDown(0, {540, 960});
  // The touch reaches the button only when the UI processes input, so the tint is checked after a
  // frame.
  frame();
  EXPECT_EQ(draw().quads[0].color, b.colors.pressed);
  input.touchUp(0, {540, 960});
  frame();
  EXPECT_EQ(draw().quads[0].color, b.colors.normal);
  // The group sits on the canvas object, so the button takes its disabled tint from an ancestor,
  // with no frame() in between.
  canvasObject->addComponent<CanvasGroup>().interactable = false;
  EXPECT_EQ(draw().quads[0].color, b.colors.disabled);
}

struct AlignCase {
  TextAlign align;
  TextVerticalAlign vertical;
};

TEST_F(UiDrawTest, TextLaysOutInsideItsRectWithItsAlignment) {
  Object& o = element("Label", {.size = {600, 300}});
  auto& text = o.addComponent<Text>("LEVEL 12");
  text.fontSize = 60;
  // Three pairs cover each horizontal and each vertical setting once, without running all nine
  // combinations.
  const AlignCase cases[] = {{TextAlign::Left, TextVerticalAlign::Top},
                             {TextAlign::Center, TextVerticalAlign::Middle},
                             {TextAlign::Right, TextVerticalAlign::Bottom}};
  for (float screenScale : {1.0f, 0.5f}) {
    setScreen(static_cast<int>(1080 * screenScale), static_cast<int>(1920 * screenScale));
    // Read after setScreen, because the rectangle is in screen pixels and changes with the screen.
    // The expected letter size scales too: 60 becomes 30 at half scale.
    const UiRect box = o.getComponent<RectTransform>()->screenRect();
    const float size = 60 * screenScale;
    for (const AlignCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "align " << int(c.align) << "/" << int(c.vertical) << " scale " << screenScale);
      text.align = c.align;
      text.verticalAlign = c.vertical;
      const UiDrawList& l = draw();
      ASSERT_EQ(l.quads.size(), 7u);  // one per letter, none for the space
      const UiRect ink = inkBounds(l);
      EXPECT_TRUE(inside(ink, box, size * 0.15f));
      EXPECT_GT(ink.height, size * 0.5f);
      EXPECT_LT(ink.height, size * 1.2f);
      switch (c.align) {
        case TextAlign::Left: EXPECT_LT(ink.x - box.x, size * 0.2f); break;
        case TextAlign::Center: EXPECT_NEAR(ink.x + ink.width * 0.5f, box.x + box.width * 0.5f, size * 0.2f); break;
        case TextAlign::Right: EXPECT_LT(box.right() - ink.right(), size * 0.2f); break;
      }
      switch (c.vertical) {
        case TextVerticalAlign::Top: EXPECT_LT(box.top() - ink.top(), size * 0.4f); break;
        case TextVerticalAlign::Middle: EXPECT_NEAR(ink.y + ink.height * 0.5f, box.y + box.height * 0.5f, size * 0.3f); break;
        case TextVerticalAlign::Bottom: EXPECT_LT(ink.y - box.y, size * 0.4f); break;
      }
    }
  }
}

TEST_F(UiDrawTest, TextBreaksLinesAndFollowsChanges) {
  Object& o = element("Fail", {.size = {600, 400}});
  auto& text = o.addComponent<Text>("LEVEL 7\nFAIL");
  text.align = TextAlign::Center;
  text.fontSize = 80;
  const UiDrawList& l = draw();
  // Six letters in "LEVEL 7" and four in "FAIL"; the space and the line break add no quads. Index
  // 6 is therefore the "F".
  ASSERT_EQ(l.quads.size(), 10u);
  // Covers all ten quads, both lines together, and is a copy, so the later draw() leaves it alone.
  const UiRect firstLine = inkBounds(l), box = o.getComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(inside(firstLine, box, 80 * 0.15f));
  EXPECT_GT(l.quads[0].rect.y - l.quads[6].rect.y, 80 * 0.9f);  // "F" sits a line below "L"

  // A narrow box wraps the words; a new string and colour show at once.
  text.setText("TAP TO PLAY AND HOLD");
  o.getComponent<RectTransform>()->sizeDelta = {400, 600};
  text.setColor({1, 0, 0, 1});
  const UiDrawList& wrapped = draw();
  // 3 + 2 + 4 + 3 + 4 letters, however the words are wrapped.
  EXPECT_EQ(wrapped.quads.size(), 16u);
  const UiRect lines = inkBounds(wrapped);
  EXPECT_GT(lines.height, 80 * 2.5f) << "three lines or more";
  EXPECT_TRUE(inside(inkBounds(wrapped), o.getComponent<RectTransform>()->screenRect(), 80 * 0.15f));
  EXPECT_EQ(wrapped.quads.back().color, vec4(1, 0, 0, 1));
}

// A label that shrinks to fit keeps short strings at their size and brings
// long ones inside the box; without it the long one overflows.
TEST_F(UiDrawTest, ShrinkToFitBringsLongTextInsideItsBox) {
  Object& o = element("Coins", {.size = {200, 100}});
  auto& text = o.addComponent<Text>("12");
  text.fontSize = 72;
  // With wrapping off, a long string can only fit by getting smaller, not by breaking into more
  // lines.
  text.wrap = false;
  text.verticalAlign = TextVerticalAlign::Middle;
  text.shrinkToFit = true;
  const UiRect box = o.getComponent<RectTransform>()->screenRect();
  const float shortHeight = inkBounds(draw()).height;
  EXPECT_GT(shortHeight, 72 * 0.6f) << "short text keeps its size";

  // "9999999" runs with and without shrinking, which proves that the box really is too small for
  // it at size 72.
  const struct {
    const char* text;
    bool shrink;
    bool fits;
  } cases[] = {{"9999999", true, true}, {"LEVEL 9999\nFAIL", true, true}, {"9999999", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text.setText(c.text);
    text.shrinkToFit = c.shrink;
    const UiRect ink = inkBounds(draw());
    EXPECT_EQ(inside(ink, box, 6.0f), c.fits);  // the quads' distance-field margin
    if (c.shrink) {
      EXPECT_GT(ink.height, box.height * 0.2f) << "smaller, still legible";
    }
  }
}

TEST_F(UiDrawTest, SlidersAndFillsShowTheirFraction) {
  Object& bar = element("Progress", {.size = {800, 40}});
  auto& slider = bar.addComponent<Slider>();
  Image& fill = image("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, vec4(1), &bar);
  slider.setFillRect(fill.object().getComponent<RectTransform>());
  slider.setValue(0.25f);
  // The bar spans x 140 to 940, and a quarter of its 800 is 200. The fill has stretched anchors
  // and no size of its own, so its width comes from the slider.
  expectRect(fill.object().getComponent<RectTransform>()->screenRect(), 140, 940, 200, 40);
  slider.setValue(7.0f);
  // Values past the range are clamped, and NaN below becomes 0 instead of spreading into the
  // layout.
  EXPECT_EQ(slider.value(), 1.0f);
  slider.setValue(std::nanf(""));
  EXPECT_EQ(slider.value(), 0.0f);
  // An empty range would make the fraction 0 / 0; it has to read as 0.
  slider.setRange(3, 3);
  EXPECT_EQ(slider.normalizedValue(), 0.0f);

  Image& meter = image("Meter", {.size = {400, 100}});
  meter.setFillAmount(0.5f);
  const UiDrawList& l = draw();
  // The meter is the last sibling, so its quad ends the list. Half of its 400 width stays visible,
  // from x = 540 - 200 = 340.
  const UiQuad& q = l.quads.back();
  ASSERT_TRUE(q.clipped);
  expectRect(q.clip, 340, 910, 200, 100);
}

TEST_F(UiDrawTest, IconsStayInsideTheirSquare) {
  for (ImageShape shape : {ImageShape::Coin, ImageShape::Arrow, ImageShape::Star, ImageShape::Heart, ImageShape::Hand,
                           ImageShape::Check, ImageShape::Cross, ImageShape::Play}) {
    SCOPED_TRACE(int(shape));
    Image& icon = image("Icon", {.size = {300, 200}});
    icon.shape = shape;
    const UiDrawList& l = draw();
    ASSERT_FALSE(l.quads.empty());
    EXPECT_TRUE(inside(inkBounds(l), {390, 860, 300, 200}));
    const UiRect ink = inkBounds(l);
    // The square's side is the shorter edge of the 300 x 200 box, so the longer side of the ink
    // must pass 120.
    EXPECT_GT(std::max(ink.width, ink.height), 200 * 0.6f);  // it fills its square, roughly
    scene.destroy(icon.object());
    // The old icon has to be gone before the next shape is drawn, or its quads would be counted in
    // the new bounds.
    scene.flushDestroyed();
  }
}

TEST_F(UiDrawTest, ImmediateLabelsDrawOverTheCanvasForOneFrame) {
  image("Backdrop", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  ui.gui().label(Gui::fromTop(scene.screen(), {0, 0, 1080, 38}), "16.7 ms", {.fontSize = 38});
  EXPECT_EQ(ui.gui().labelText(0), "16.7 ms");
  const UiDrawList& l = draw();
  ASSERT_GT(l.quads.size(), 1u);
  EXPECT_EQ(l.quads[0].fill, UiFill::Solid);
  // Skips quad 0, the full-screen backdrop, which would otherwise hide where the label's letters
  // are.
  const UiRect ink = inkBounds(l, 1);
  // The label's strip is the top 38 pixels, so its ink must reach above 1882.
  EXPECT_GT(ink.top(), 1920 - 38);
  EXPECT_LT(ink.x, 10);
  frame();  // the next frame starts without them
  EXPECT_EQ(draw().quads.size(), 1u);
}

}  // namespace
}  // namespace eng::test
