#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/services/analytics.h"
#include "engine/ui/slider.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using testgame::Game;
using testgame::kFrame;
using testgame::level;

namespace {
struct Started {
  Game g;
  player& p;
  explicit Started(std::vector<std::string> levels = {level()}) : g(std::move(levels)), p((g.run(0.3), g.tapToStart(), g.runner())) {}
};
}  // namespace

TEST(PlayerFinish, TheFinishRunLastsAboutAFifthOfASecondPerTowerUnit) {
  Started s;
  player& p = s.p;
  p.strafe = 1.0f;
  p.triggerEnter(s.g.volume(tag::FinishStart));
  EXPECT_EQ(p.playerState.str(), state::tower);
  EXPECT_EQ(global::gameStatus().str(), status::towerprepare);
  EXPECT_EQ(p.currentSpeed, 1.0f);
  const double start = s.g.now();
  const float x0 = p.transform().position().x;
  ASSERT_TRUE(s.g.runUntil([&] { return global::gameStatus() == status::tower; }, 2.0));
  // The clock is checked before it advances: the status turns in the frame after it passes 4.25.
  EXPECT_NEAR(s.g.now() - start, 0.85 + kFrame, 1.5 * kFrame);
  EXPECT_EQ(p.playerState.str(), state::finish);
  EXPECT_NEAR(p.transform().position().x - x0, 8.0f * static_cast<float>(s.g.now() - start), 0.2f);
  EXPECT_LT(p.strafe, 0.01f);
  const float x1 = p.transform().position().x;
  s.g.run(0.5);
  EXPECT_NEAR(p.transform().position().x - x1, 4.0f, 0.2f);  // she runs on in "finish" until the tower takes her
}

TEST(PlayerFinish, ATowerPastTheFinishRunIsReachedAfterItAtAnyFrameRate) {
  // How far the 0.85 s run goes depends on the frame time; the tower takes her
  // over in status "tower" however far past the run's 6.8 units it stands.
  const struct {
    double fps;
    float towerGap;
  } cases[] = {{120, 7.6f}, {60, 7.6f}, {30, 7.6f}, {20, 7.6f}, {10, 12.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, tower " << c.towerGap << " past the line");
    Started s({level("", 10.0f, c.towerGap)});
    eng::Object& runner = s.p.object();
    const double end = s.g.now() + 10.0;
    while (runner.activeSelf() && s.g.now() < end) s.g.frame(1.0 / c.fps);
    ASSERT_FALSE(runner.activeSelf()) << "she never reached the tower";
    EXPECT_EQ(global::gameStatus().str(), status::tower);
  }
}

TEST(PlayerFinish, TheWinShowsConfettiAtOnceAndTheWinScreenLater) {
  Started s;
  player& p = s.p;
  p.finish();
  p.finish();  // twice: twice the confetti, twice the screen
  EXPECT_EQ(p.playerState.str(), state::win);
  EXPECT_EQ(global::gameStatus().str(), status::win);
  EXPECT_TRUE(s.g.hud().isInvoking("showWin"));
  s.g.run(1.70);
  EXPECT_TRUE(s.g.hud().isInvoking("showWin"));
  s.g.run(0.1);
  EXPECT_FALSE(s.g.hud().isInvoking("showWin"));
  EXPECT_EQ(s.g.store.get("level"), 1);  // one template: the win wraps to the first
  EXPECT_EQ(s.g.store.get("loopLevel"), 2);
}

TEST(PlayerFinish, ProgressFillsTheBarInPlayWithoutAnyFlight) {
  Started s({level("", 100.0f)});
  player& p = s.p;
  s.g.run(2.0);
  EXPECT_FALSE(p.resetPlayerAngle);
  const float x = p.transform().position().x;
  EXPECT_GT(x, 3.0f);
  // Measured before this frame's step forward.
  EXPECT_NEAR(global::playersProgress()[0], x / 100.0f, 0.001f);
  EXPECT_EQ(s.g.hud().progressBar.get()->getComponent<eng::Slider>()->value(), global::playersProgress()[0]);

  // Not during the finish run, nor after the end.
  for (const char* status : {"towerprepare", "tower", "win", "die"}) {
    SCOPED_TRACE(status);
    global::gameStatus() = status;
    const float before = global::playersProgress()[0];
    p.transform().translate({5, 0, 0});
    s.g.frame();
    EXPECT_EQ(global::playersProgress()[0], before) << status;
  }
  global::gameStatus() = status::play;
  p.transform().setPosition({-10, 0, 0});
  s.g.frame();
  EXPECT_LT(global::playersProgress()[0], 0.0f);  // not clamped
}

TEST(PlayerFinish, DieLosesAtOnceEvenInFlight) {
  Started s;
  player& p = s.p;
  p.hairScale = p.targetHairScale = 2.0f;
  p.triggerEnter(s.g.volume(tag::Fly));
  s.g.frame();
  ASSERT_EQ(p.playerState.str(), state::twist);
  p.triggerEnter(s.g.volume(tag::Die));
  EXPECT_EQ(global::gameStatus().str(), status::die);
  EXPECT_EQ(p.playerState.str(), state::die);
  s.g.frame();
  EXPECT_EQ(p.playerState.str(), state::twist);  // still inside the zone with hair: she flies again
  EXPECT_EQ(global::gameStatus().str(), status::die);
}

TEST(PlayerFinish, RetryAfterADeathInFlightLeavesNothingRunning) {
  Started s;
  player& p = s.p;
  p.hairScale = p.targetHairScale = 2.0f;
  eng::Collider& zone = s.g.volume(tag::Fly);
  p.triggerEnter(zone);
  s.g.frame();
  p.triggerEnter(s.g.volume(tag::Die));
  s.g.frame();
  p.triggerExit(zone);
  s.g.controller().restart();
  EXPECT_FALSE(p.rb.get()->isKinematic());
  EXPECT_EQ(p.targetTwistSpeed, 0.0f);
  s.g.run(0.2);
  const std::size_t pulses = s.g.haptics().count(eng::HapticKind::Medium);
  s.g.run(1.0);
  EXPECT_EQ(s.g.haptics().count(eng::HapticKind::Medium), pulses);
  EXPECT_EQ(p.playerState.str(), state::walk);
}

// The status turns at once; the lose screen waits a beat while the camera
// shakes where it stands, and a second deadly volume in the beat changes
// nothing more.
TEST(PlayerFinish, TheLoseScreenComesAfterABeatWithTheCameraShaking) {
  Started s;
  player& p = s.p;
  s.g.run(0.5);
  eng::Object& lose = *s.g.scene().findIncludingInactive("LoseScreen");
  eng::Transform& camera = s.g.scene().find("Main Camera")->transform();
  const eng::vec3 rest = camera.localPosition();
  const std::size_t eventsBefore = s.g.scene().system<eng::Analytics>()->events().size();

  p.triggerEnter(s.g.volume(tag::Die));
  EXPECT_EQ(global::gameStatus().str(), status::die);
  float shaken = 0.0f;
  const double start = s.g.now();
  while (s.g.now() - start < 0.6) {
    s.g.frame();
    shaken = std::max(shaken, glm::distance(camera.localPosition(), rest));
    EXPECT_FALSE(lose.activeInHierarchy()) << "at " << s.g.now() - start << " s";
    if (s.g.now() - start > 0.2 && s.g.now() - start < 0.25) p.triggerEnter(s.g.volume(tag::Die));
  }
  EXPECT_GT(shaken, 0.05f) << "the camera shook";
  s.g.run(0.2);
  EXPECT_TRUE(lose.activeInHierarchy()) << "up after the beat";
  EXPECT_TRUE(eng::approxEqual(camera.localPosition(), rest)) << "the shake ends where it began";
  s.g.run(1.0);
  EXPECT_EQ(s.g.scene().system<eng::Analytics>()->events().size(), eventsBefore + 1) << "one loss, one report";
  EXPECT_EQ(s.g.haptics().count(eng::HapticKind::Failure), 1u);
}
