// The run camera's framing: at every hair length and on every screen shape
// she stays in the middle of the picture, wholly on screen, with the track
// ahead of her in view. The rectangle is the report's runnerView.
#include "engine/render/camera.h"
#include "tests/game/game_fixture.h"

using testgame::Game;

namespace {

struct Shape {
  const char* name;
  int width, height;
};

constexpr Shape kShapes[] = {{"9:21 portrait", 1080, 2520}, {"phone 1080x2340", 1080, 2340},
                             {"9:16 portrait", 1080, 1920}, {"750x1334", 750, 1334},
                             {"square", 1000, 1000},        {"16:9 landscape", 1920, 1080},
                             {"21:9 landscape", 2520, 1080}};
constexpr float kHairLengths[] = {0.1f, 0.7f, 1.5f, 2.5f, 3.2f, 4.0f};

// Runs down the middle with hair `h` until the rig has settled.
void settle(Game& g, const Shape& s, float h) {
  g.engine->setScreenSize(s.width, s.height);
  g.run(0.3);
  g.tapToStart();
  player& p = g.runner();
  p.hairScale = p.targetHairScale = h;
  g.run(7.0);
}

}  // namespace

TEST(CameraFraming, HerBodyStaysInTheMiddleAndTheTrackAheadInView) {
  for (const Shape& s : kShapes) {
    for (float h : kHairLengths) {
      SCOPED_TRACE(std::string(s.name) + ", hair " + std::to_string(h));
      Game g;
      settle(g, s, h);
      player& p = g.runner();
      ASSERT_EQ(global::gameStatus(), status::play);
      // Her body's rectangle as the report gives it: [x0, y0, x1, y1].
      const nlohmann::json view = g.engine->report()["runnerView"];
      ASSERT_TRUE(view.is_array() && view.size() == 4) << view;
      EXPECT_GE(view[0].get<float>(), 0.2f) << view;
      EXPECT_LE(view[2].get<float>(), 0.8f) << view;
      EXPECT_GE(view[1].get<float>(), 0.0f) << view;
      EXPECT_LE(view[3].get<float>(), 1.0f) << view;
      EXPECT_LT(view[0].get<float>(), view[2].get<float>());

      // The track 2.5 s ahead of her, in her lane, at her pace.
      const eng::vec3 from = p.transform().position();
      g.run(1.0);
      const float pace = p.transform().position().x - from.x;
      const eng::vec3 feet = p.playerObj->transform().position();
      const eng::vec3 ahead = eng::Camera::main(g.scene())->worldToViewportPoint({feet.x + 2.5f * pace, 0, feet.z});
      EXPECT_GT(ahead.z, 0.0f);
      EXPECT_TRUE(ahead.x > 0.0f && ahead.x < 1.0f && ahead.y > 0.0f && ahead.y < 1.0f)
          << "the track " << 2.5f * pace << " ahead shows at " << ahead.x << ", " << ahead.y;
    }
  }
}

TEST(CameraFraming, NoRectangleWhileHerBodyIsBehindTheCamera) {
  Game g;
  g.run(0.3);
  EXPECT_TRUE(g.engine->report()["runnerView"].is_array());
  g.scene().find("Main Camera")->transform().setPosition(g.runner().transform().position() + eng::vec3(3, 1, 0));
  EXPECT_TRUE(g.engine->report()["runnerView"].is_null());
}
