// The end camera at the tower, on portrait phones and a landscape window:
// she runs into the tower for real, and the camera must find the girl on
// the balcony, keep her in the picture, follow the hair's tip down and end
// on her again, large enough to read.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/camera.h"
#include "game/track/finishTower.h"
#include "tests/game/track_fixture.h"

namespace {

// Seven sectors in the hair column of a tower at x = 36 (its default show).
std::string sectorStack() {
  std::string s;
  for (int i = 0; i < 7; ++i) {
    if (i) s += ", ";
    s += R"({"kind": "FinishSector", "position": [19, )" + std::to_string(2.2 * i) + R"(, 5], "Multiplicator": )" +
         std::to_string(7 - i) + "}";
  }
  return s;
}

struct Framing {
  bool inside = false;  // feet and head on screen
  float height = 0.0f;  // her height as a fraction of the screen's
};

Framing girlOnScreen(const finishTower& t) {
  const eng::Camera& cam = *t.cam.get();
  const eng::vec3 feet = t.girl->transform().position();
  const eng::vec3 a = cam.worldToViewportPoint(feet);
  const eng::vec3 b = cam.worldToViewportPoint(feet + eng::vec3(0, t.girlHeight, 0));
  auto in = [](eng::vec3 v) { return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1; };
  return {in(a) && in(b), b.y - a.y};
}

// Some of the tower, from the girl's balcony straight down to the ground, is in the picture.
bool towerOnScreen(const finishTower& t) {
  const eng::Camera& cam = *t.cam.get();
  const eng::vec3 top = t.girl->transform().position();
  const eng::vec3 foot{top.x, t.transform().position().y, top.z};
  for (int i = 0; i <= 10; ++i) {
    const eng::vec3 v = cam.worldToViewportPoint(glm::mix(foot, top, i / 10.0f));
    if (v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) return true;
  }
  return false;
}

}  // namespace

TEST(TrackFinishCamera, FramesTheGirlAndTheHairInEveryPhase) {
  const struct {
    int w, h;
  } screens[] = {{1080, 1920}, {1080, 2340}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    testgame::Game g({testgame::level(sectorStack(), 30.0f)});
    g.engine->setScreenSize(screen.w, screen.h);
    g.run(0.2);
    g.tapToStart();
    finishTower& t = track::part<finishTower>(g, "FinishTower");
    for (int i = 0; i < 60 * 30 && !t.isActive; ++i) g.frame();
    ASSERT_TRUE(t.isActive) << "she reached the tower";

    // The swing: once the girl is in the picture she stays in it.
    int firstSeen = -1;
    for (int i = 0; i < 150; ++i) {
      g.frame();
      const bool inside = girlOnScreen(t).inside;
      if (inside && firstSeen < 0) firstSeen = i;
      EXPECT_TRUE(inside || firstSeen < 0) << "lost her " << i << " frames after the arrival";
    }
    EXPECT_GE(firstSeen, 0);
    EXPECT_LT(firstSeen, 60) << "found her within a second";
    EXPECT_GT(girlOnScreen(t).height, 0.1f) << "waiting: she reads at phone size";

    // The descent: the tip stays on screen while the camera follows it down.
    g.input().touchDown(0, {540, 900});
    int descending = 0;
    for (int i = 0; i < 600 && !(global::gameStatus() == "win"); ++i) {
      g.frame();
      if (t.tailYPos <= 0.0f) continue;
      ++descending;
      const eng::vec3 tip = t.cam->worldToViewportPoint(t.camTarget->transform().position());
      EXPECT_TRUE(tip.y > 0.0f && tip.y < 1.0f && tip.x > 0.0f && tip.x < 1.0f)
          << "tip at " << tip.x << ", " << tip.y << " with phase " << t.tailYPos;
    }
    EXPECT_GT(descending, 60);
    ASSERT_TRUE(global::gameStatus() == "win");
    g.input().touchUp(0, {540, 900});

    g.run(1.5);
    const Framing won = girlOnScreen(t);
    EXPECT_TRUE(won.inside);
    EXPECT_GT(won.height, 0.07f) << "won: she still reads";
  }
}

// From the run's camera to the tower's shot, the picture always holds the
// tower or the girl: long hair leaves the run's camera high and far, the
// hardest start for the swing.
TEST(TrackFinishCamera, TheSwingToTheTowerNeverShowsEmptySky) {
  const struct {
    int w, h;
    float hair, strafe;
  } cases[] = {{1080, 1920, 0.3f, 0.0f}, {1080, 1920, 3.5f, 1.2f}, {1080, 1920, 3.5f, -1.2f},
               {1080, 2340, 3.5f, 1.2f}, {1920, 1080, 3.5f, -1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ", hair " + std::to_string(c.hair));
    std::stringstream first;
    first << std::ifstream(std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json").rdbuf();
    testgame::Game g({first.str()});
    g.engine->setScreenSize(c.w, c.h);
    g.run(0.2);
    g.tapToStart();
    g.input().touchDown(0, {540, 900});
    finishTower& t = track::part<finishTower>(g, "FinishTower");
    for (int i = 0; i < 60 * 60 && !t.isActive && global::gameStatus() != status::die; ++i) {
      g.frame();
      if (global::gameStatus() == status::towerprepare && g.input().touchCount() > 0) {
        g.input().touchUp(0, {540, 900});
        g.runner().hairScale = g.runner().targetHairScale = c.hair;
        g.runner().strafe = c.strafe;
      }
    }
    ASSERT_TRUE(t.isActive) << "she reached the tower";
    for (int i = 0; i < 150; ++i) {
      g.frame();
      EXPECT_TRUE(girlOnScreen(t).inside || towerOnScreen(t)) << "empty sky " << i << " frames after the arrival";
    }
  }
}
