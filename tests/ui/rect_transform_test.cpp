/*
 * Places elements on a canvas with a 1080 x 1920 reference size and checks the rectangles they get
 * in screen pixels and in canvas units. Anchors pick a span of the parent, the size adds to that
 * span, and pivot and position place the result; the canvas scale then turns it into pixels. Tests
 * change the screen, the canvas settings or a transform and read the same RectTransform again, so
 * results must follow such changes without a separate layout call. Screen y grows upwards from the
 * bottom edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

class RectTransformTest : public UiFixture {};

struct RectCase {
  const char* name;
  Placement placement;
  UiRect expected;  // screen pixels on the 1080 x 1920 reference screen
};

// Centred: the anchor point is (540, 960), less half the size gives (440, 910). Stretched: the
// anchors span 1080 x 1920, and a size of -100, -200 leaves 980 x 1720 with half the difference,
// 50 and 100, on either side. Top-right: x is 1080 - 20 - 100 = 960 and y is 1920 - 30 - 50 =
// 1840.
const RectCase kCases[] = {
    {"centred", {.size = {200, 100}}, {440, 910, 200, 100}},
    {"moved from the centre", {.position = {100, -50}, .size = {200, 100}}, {540, 860, 200, 100}},
    {"stretched with margins", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -200}}, {50, 100, 980, 1720}},
    {"top-right corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -30}, .size = {100, 50}},
     {960, 1840, 100, 50}},
    {"bottom strip", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 40}, .size = {-40, 200}},
     {20, 40, 1040, 200}},
    {"left edge", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {30, 0}, .size = {300, 120}},
     {30, 900, 300, 120}},
};

TEST_F(RectTransformTest, AnchorsAndPivotsScaleWithTheScreen) {
  for (const RectCase& c : kCases) {
    Object& o = element(c.name, c.placement);
    const auto& rt = *o.getComponent<RectTransform>();
    for (float screenScale : {1.0f, 0.5f}) {
      SCOPED_TRACE(std::string(c.name) + (screenScale == 1.0f ? " on 1080x1920" : " on 540x960"));
      setScreen(static_cast<int>(1080 * screenScale), static_cast<int>(1920 * screenScale));
      const UiRect& e = c.expected;
      expectRect(rt.screenRect(), e.x * screenScale, e.y * screenScale, e.width * screenScale, e.height * screenScale);
      // The rectangle in canvas units does not depend on the screen.
      EXPECT_NEAR(rt.size().x, e.width, 1e-3f);
      EXPECT_NEAR(rt.size().y, e.height, 1e-3f);
    }
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsScaleAboutItsPivot) {
  Object& parent = element("Panel", {.pivot = {0, 0}, .size = {400, 400}});
  parent.transform().setLocalScale({2, 2, 1});
  Object& child = element("Corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}}, &parent);
  child.transform().setLocalPosition({-10, 0, 0});  // the transform's offset adds to the anchored position

  // The pivot at the panel's lower left corner sits on the screen centre and stays there, so
  // doubling 400 grows it up and to the right.
  expectRect(parent.getComponent<RectTransform>()->screenRect(), 540, 960, 800, 800);
  // The panel's top-right corner is at (1340, 1760). The child's offset of -10 and its size are
  // doubled too: 1340 - 20 - 200 = 1120 and 1760 - 200 = 1560.
  expectRect(child.getComponent<RectTransform>()->screenRect(), 1120, 1560, 200, 200);
  setScreen(540, 960);
  expectRect(child.getComponent<RectTransform>()->screenRect(), 560, 780, 100, 100);
}

TEST_F(RectTransformTest, CanvasSizeFollowsTheMatchSetting) {
  const auto& canvasRect = *canvasObject->getComponent<RectTransform>();
  setScreen(540, 960);
  EXPECT_NEAR(canvasRect.size().x, 1080, 1e-3f);
  EXPECT_NEAR(canvasRect.size().y, 1920, 1e-3f);

  setScreen(1920, 1080);  // a landscape window
  canvas->matchWidthOrHeight = 0;
  // Match 0 takes the scale from the width, 1.778, which leaves 1080 / 1.778 = 607.5 units of
  // height. Match 1 takes it from the height, 0.5625, and the width becomes 3413.3 units.
  EXPECT_NEAR(canvas->scaleFactor(scene.screen()), 1920.0f / 1080.0f, 1e-4f);
  EXPECT_NEAR(canvasRect.size().y, 607.5f, 1e-2f);
  canvas->matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas->scaleFactor(scene.screen()), 1080.0f / 1920.0f, 1e-4f);
  EXPECT_NEAR(canvasRect.size().x, 1920.0f * 1920.0f / 1080.0f, 1e-1f);
  canvas->matchWidthOrHeight = 0.5f;  // the geometric mean of the two
  // The square root of 1.778 * 0.5625 is 1; a plain average would give 1.17.
  EXPECT_NEAR(canvas->scaleFactor(scene.screen()), 1.0f, 1e-4f);
}

TEST_F(RectTransformTest, ExpandFitsTheWholeReferenceAreaOnAnyScreen) {
  const auto& canvasRect = *canvasObject->getComponent<RectTransform>();
  canvas->expand = true;
  struct Case {
    int width, height;
  } screens[] = {{780, 1688}, {1920, 1080}, {540, 960}, {1440, 1800}};
  for (const Case& c : screens) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    setScreen(c.width, c.height);
    // The smaller of the two scales has to win: 1440 x 1800 gives 1.333 and 0.9375, and 0.9375
    // makes the canvas 1536 x 1920. The larger would cut the height to 1350.
    EXPECT_GE(canvasRect.size().x, 1080 - 1e-2f);
    EXPECT_GE(canvasRect.size().y, 1920 - 1e-2f);
    // ... and touches one pair of edges exactly.
    EXPECT_TRUE(std::abs(canvasRect.size().x - 1080) < 1e-2f || std::abs(canvasRect.size().y - 1920) < 1e-2f);
  }
}

TEST_F(RectTransformTest, TurnedElementsHitInTheirOwnShape) {
  Object& bar = element("Bar", {.size = {200, 100}});
  bar.transform().setLocalEulerAngles({0, 0, 90});
  const auto& rt = *bar.getComponent<RectTransform>();
  expectRect(rt.screenRect(), 490, 860, 100, 200);
  // Turned, the bar covers x 490 to 590 and y 860 to 1060. This point lies inside that but above
  // the unturned shape, which ends at y 1010; the next one lies inside the unturned shape alone.
  EXPECT_TRUE(rt.containsScreenPoint({540, 1050}));
  EXPECT_FALSE(rt.containsScreenPoint({620, 960}));

  bar.transform().setLocalScale({0, 0, 1});  // collapsed by a clip: hits nothing
  // The point is the bar's own centre. With zero scale no inverse exists to map it back into the
  // bar.
  EXPECT_FALSE(rt.containsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, EdgeAndSizeHelpersKeepTheirAnchorsMeaning) {
  Object& list = element("List", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 100}});
  auto& rt = *list.getComponent<RectTransform>();
  // Sets the vertical axis alone: 1920 - 340 = 1580, while the width stays stretched to 1080. The
  // call for the left edge in turn leaves the vertical placement as it was.
  rt.setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 340);
  expectRect(rt.screenRect(), 0, 1580, 1080, 340);
  rt.setInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 300);
  expectRect(rt.screenRect(), 20, 1580, 300, 340);

  rt.stretchToParent();
  // The anchors still span the full 1080, so the stored size has to become 500 - 1080 = -580 for
  // the element to measure 500.
  rt.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(rt.size().x, 500, 1e-3f);
  EXPECT_NEAR(rt.size().y, 1920, 1e-3f);
}

}  // namespace
}  // namespace eng::test
