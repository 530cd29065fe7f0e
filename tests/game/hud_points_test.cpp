// The points popup: sums of quick gains, resets after a second or a change
// of sign, its clips, and its place next to the runner on screen.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/core/names.h"
#include "tests/game/hud_fixture.h"

namespace {

struct Step {
  double wait;  // seconds before the popup
  int value;
  const char* text;
  const char* clip;
};

}  // namespace

TEST_F(HudTest, PointsPopupSumsWithinASecond) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"pickups 0.5 s apart add up", {{0.5, 1, "+1", "showAddedPoints"}, {0.5, 1, "+2", "showAddedPoints"}}},
      {"a second or more apart starts again", {{0.5, 1, "+1", "showAddedPoints"}, {1.2, 1, "+1", "showAddedPoints"}}},
      {"a cut after gains replaces the sum",
       {{0.5, 1, "+1", "showAddedPoints"}, {0.2, 1, "+2", "showAddedPoints"}, {0.2, 1, "+3", "showAddedPoints"},
        {0.3, -5, "-5", "showRemovedPoints"}}},
      {"losses add up too", {{0.5, -1, "-1", "showRemovedPoints"}, {0.15, -1, "-2", "showRemovedPoints"},
                             {0.15, -5, "-7", "showRemovedPoints"}}},
      {"a gain after losses starts from itself",
       {{0.5, -1, "-1", "showRemovedPoints"}, {0.15, 1, "+1", "showAddedPoints"}}},
  };
  for (const auto& c : cases) {
    build();
    eng::Animation* clips = object("AddedPoints").getComponent<eng::Animation>();
    ASSERT_NE(clips, nullptr);
    for (const Step& step : c.steps) {
      run(step.wait);
      hud_->showAddedPoints(step.value);
      EXPECT_EQ(text("AddedPoints"), step.text) << c.name;
      EXPECT_TRUE(clips->isPlaying(step.clip)) << c.name << ": " << step.clip;
    }
  }
}

TEST_F(HudTest, ZeroPointsChangeNothing) {
  build();
  run(0.5);
  hud_->showAddedPoints(2);
  const float timer = hud_->startTimer;
  run(0.5);
  hud_->showAddedPoints(0);
  EXPECT_EQ(hud_->startTimer, timer);
  EXPECT_EQ(hud_->pointsSum, 2);
  EXPECT_EQ(text("AddedPoints"), "+2");
  // The timer still counts from the first popup: 1.1 s later is a new sum.
  run(0.6);
  hud_->showAddedPoints(1);
  EXPECT_EQ(text("AddedPoints"), "+1");
}

// The popup fades out on its own after its clip.
TEST_F(HudTest, PointsPopupFadesAway) {
  build();
  run(0.2);
  hud_->showAddedPoints(1);
  run(0.3);
  auto* label = object("AddedPoints").getComponent<eng::Text>();
  EXPECT_GT(label->color().a, 0.9f);
  run(1.0);
  EXPECT_LT(label->color().a, 0.01f);
}

TEST_F(HudTest, PointsPopupSitsBesideTheRunnerWhilePlaying) {
  build();
  auto* popup = object("AddedPoints").getComponent<eng::RectTransform>();
  auto* canvasRect = object("Canvas").getComponent<eng::RectTransform>();
  auto* camera = object("Main Camera").getComponent<eng::Camera>();
  // Right in front of the lens: the middle of the screen.
  const eng::Transform& lens = object("Main Camera").transform();
  body_->transform().setPosition(lens.position() + lens.forward() * 5.0f);
  run(0.1);
  const eng::vec2 cover = popup->anchoredPosition;

  global::gameStatus() = status::play;
  frame();
  EXPECT_NEAR(popup->anchoredPosition.x, 150.0f, 0.01f);
  EXPECT_NEAR(popup->anchoredPosition.y, 300.0f, 0.01f);
  EXPECT_NE(popup->anchoredPosition, cover);

  // Off to one side: the same offset from where the runner shows.
  body_->transform().setPosition(lens.position() + lens.forward() * 5.0f + lens.right() * 1.5f);
  frame();
  const eng::vec3 v = camera->worldToViewportPoint(body_->transform().position());
  const eng::vec2 size = canvasRect->size();
  EXPECT_GT(v.x, 0.55f);
  EXPECT_NEAR(popup->anchoredPosition.x, (v.x - 0.5f) * size.x + 150.0f, 0.01f);
  EXPECT_NEAR(popup->anchoredPosition.y, (v.y - 0.5f) * size.y + 300.0f, 0.01f);

  // Not in any other status.
  const eng::vec2 held = popup->anchoredPosition;
  global::gameStatus() = status::win;
  body_->transform().setPosition({0, 0, 0});
  frame();
  EXPECT_EQ(popup->anchoredPosition, held);
}
