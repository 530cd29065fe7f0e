/*
 * Checks that the camera rig holds still, follows and resets when it should, and how rivals fill
 * their slots. The tests write status, hair and positions straight into the live game, run frames,
 * and read the rig's objects back by name. Each test runs the game briefly before touching it,
 * except the rival one, which needs no frames.
 */
#include "engine/render/camera.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using eng::vec3;
using testgame::Game;

namespace {
eng::Transform& object(Game& g, const char* name) { return g.scene().find(name)->transform(); }
}  // namespace

TEST(CoreGame, RigStaysInCoverTowerAndDie) {
  for (const char* status : {"cover", "tower", "die"}) {
    SCOPED_TRACE(status);
    Game g;
    g.run(0.2);
    global::gameStatus() = status;
    // The runner jumps five units, so a rig that still followed her would drift during the half
    // second below. The pivot is read after the jump and before a frame runs.
    g.runner().transform().setPosition({5, 1, 0});
    const vec3 pivot = object(g, "CameraPivot").position();
    const eng::quat sub = object(g, "CameraSubPivot").localRotation();
    g.run(0.5);
    EXPECT_TRUE(eng::approxEqual(object(g, "CameraPivot").position(), pivot)) << status;
    EXPECT_TRUE(eng::approxEqual(object(g, "CameraSubPivot").localRotation(), sub)) << status;
  }
}

TEST(CoreGame, WithNoHairAndNoHeightThePivotConvergesOnTheRunner) {
  Game g;
  g.run(0.2);
  player& p = g.runner();
  global::gameStatus() = status::play;
  p.playerState = state::idle;  // stands still: no state block moves her
  // Both the current and the target length go to zero, so there is no other length left to ease
  // towards.
  p.hairScale = p.targetHairScale = 0.0f;
  p.yPos = 0.0f;
  p.transform().setPosition({3, 0, 0});
  g.run(20.0);
  EXPECT_LT(glm::distance(object(g, "CameraPivot").position(), p.transform().position()), 1e-3f);
  const eng::quat r = object(g, "CameraSubPivot").localRotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // above 1 - 1e-5 allows an error of about half a degree.
  EXPECT_GT(std::abs(glm::dot(r, eng::euler(0, -20, 0))), 1.0f - 1e-5f);
  EXPECT_LT(glm::length(object(g, "CameraSubPivot").localPosition()), 1e-4f);
}

TEST(CoreGame, RestartPutsTheRigBackAtRest) {
  Game g;
  g.run(0.2);
  const vec3 camRest = object(g, "Main Camera").localPosition();
  const vec3 subRest = object(g, "CameraSubPivot").localPosition();
  g.tapToStart();
  global::gameStatus() = status::towerprepare;
  g.runner().hairScale = 3.0f;
  g.run(2.0);
  auto* cam = g.scene().find("Main Camera")->getComponent<eng::Camera>();
  // The lens and the camera's place are spoilt by hand, so the checks below pass only if restart()
  // itself puts them back. No frame runs after it.
  cam->fieldOfView = 100;
  object(g, "Main Camera").setLocalPosition({1, 2, 3});
  // Proves the scale has left its starting value, so finding 4 afterwards shows a real reset.
  EXPECT_LT(g.controller().camSpeedScale, 3.0f);
  g.controller().restart();
  EXPECT_TRUE(eng::approxEqual(object(g, "Main Camera").localPosition(), camRest));
  EXPECT_TRUE(eng::approxEqual(object(g, "CameraSubPivot").localPosition(), subRest));
  EXPECT_TRUE(eng::approxEqual(object(g, "CameraPivot").localPosition(), vec3(0.0f)));
  EXPECT_TRUE(eng::approxEqual(object(g, "CameraSubPivot").localRotation(), eng::euler(0, -20, 0)));
  EXPECT_NEAR(cam->fieldOfView, 80.0f, 1e-3f) << "the run's lens on a 9:16 screen";
  EXPECT_EQ(g.controller().camSpeedScale, 4.0f);
}

TEST(CoreGame, AddBotFillsSlotsFromOneAndStopsAtNineteen) {
  Game g;
  // One object is registered again and again: duplicates are accepted, and each call takes a new
  // slot until the last.
  eng::Object& rival = g.scene().create("Rival");
  EXPECT_EQ(g.controller().addBot(rival), 1);
  EXPECT_EQ(g.controller().addBot(rival), 2);
  EXPECT_EQ(g.controller().addBot(rival), 3);
  EXPECT_EQ(global::botsLink()[0].get(), nullptr);
  EXPECT_EQ(global::botsLink()[3].get(), &rival);
  for (int i = 4; i <= 19; ++i) g.controller().addBot(rival);
  EXPECT_EQ(g.controller().addBot(rival), 19);  // full: nothing past the end
  EXPECT_EQ(global::botsAmount(), 19);
}
