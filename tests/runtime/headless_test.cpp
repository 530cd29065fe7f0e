/*
 * Plays timed input scripts into an engine at chosen frame lengths and checks which frames run,
 * what time they add up to and what a component sees. Script text is parsed into events, a runner
 * steps the engine over a span of seconds, and the results are read from the runner, the scene's
 * clock, the engine's report or a component in the scene. The last test feeds a run's recording
 * back in as a script, so the recorder's output must be text the parser accepts. Each test builds
 * its own store and engine, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_recorder.h"
#include "engine/runtime/engine.h"

using namespace eng;

namespace {

// Watches the first finger and keys, as a game component would.
struct Watcher : Component {
  // One entry for each frame in which a finger is down or just ending, paired with that frame's
  // number; the first frame counts as 1.
  std::vector<std::pair<long, TouchPhase>> phases;
  std::vector<long> spaceDown;
  void update() override {
    auto* in = scene().system<Input>();
    if (in->touchCount() > 0) phases.emplace_back(time().frameCount, in->touch(0).phase);
    if (in->keyDown(Key::Space)) spaceDown.push_back(time().frameCount);
  }
};

// A computer player's finger, recorded beside finger 0.
constexpr int kComputersFinger = 7;

// What two runs are compared by, copied out because the engine and runner die with the function
// that made them.
struct Played {
  long frames = 0;
  double scriptTime = 0.0;
  std::string recording;
  int width = 0;  // the screen at the end
  int height = 0;
};

// Runs `script` for each of `spans` in turn (as a run with a screenshot
// does), recording it.
Played playAndRecord(const std::string& script, double frameSeconds, const std::vector<double>& spans) {
  SettingsStore store;
  Engine engine({}, store);
  std::string error;
  auto events = parseInputScript(script, error);
  // An ASSERT can't be used in a function that returns a value, so a script that fails to parse is
  // reported here and the run goes on with no events.
  EXPECT_TRUE(events) << error;
  Played played;
  // Each line is appended as it comes, so the recording grows during the run. The finger id given
  // here must match the 7 written in the scripts below.
  InputRecorder recorder([&](std::string_view line) { played.recording += line; }, kComputersFinger);
  engine.input().setObserver(&recorder);
  HeadlessRunner runner(engine, events ? *events : std::vector<ScriptEvent>{}, frameSeconds);
  runner.setRecorder(&recorder);
  for (double span : spans) runner.runFor(span);
  // The recorder is destroyed before the engine, being declared after it, so the engine must let
  // go of the pointer first.
  engine.input().setObserver(nullptr);
  played.frames = runner.frames();
  played.scriptTime = runner.scriptTime();
  played.width = engine.scene().screen().width;
  played.height = engine.scene().screen().height;
  return played;
}

}  // namespace

TEST(Headless, RunsWholeFramesAtTheFixedTimeStep) {
  SettingsStore store;
  Engine engine({}, store);
  HeadlessRunner runner(engine, {}, 1.0 / 60.0);
  runner.runFor(2.0);
  const auto report = engine.report();
  EXPECT_EQ(report["frames"], 120);
  EXPECT_NEAR(report["time"].get<double>(), 2.0, 1e-4);
  EXPECT_TRUE(report["stored"].is_object());
}

TEST(Headless, ReportTextIsValidJsonWhateverTheStoreHolds) {
  SettingsStore store;
  store.set("\xff", 1);
  store.set("coins", 3);
  Engine engine({}, store);
  const auto parsed = nlohmann::json::parse(engine.reportText(2), nullptr, /*allow_exceptions=*/false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_EQ(parsed["stored"]["coins"], 3);
  // The lone byte 0xFF is not valid UTF-8, so the key comes out as the replacement character while
  // its value is kept.
  EXPECT_EQ(parsed["stored"]["\xef\xbf\xbd"], 1);  // U+FFFD
}

TEST(Headless, ScriptEventsArriveInTheFrameOfTheirTime) {
  SettingsStore store;
  Engine engine({}, store);
  auto& w = engine.scene().create("w").addComponent<Watcher>();
  std::string error;
  auto events = parseInputScript("0 tap 10 10\n0.5 key SPACE down\n0.55 key SPACE up\n", error);
  ASSERT_TRUE(events);
  HeadlessRunner runner(engine, *events, 0.1);
  runner.runFor(1.0);
  // t = 0 is the first frame; the tap ends in the next one.
  ASSERT_EQ(w.phases.size(), 2u);
  EXPECT_EQ(w.phases[0], std::make_pair(1L, TouchPhase::Began));
  EXPECT_EQ(w.phases[1], std::make_pair(2L, TouchPhase::Ended));
  // Frames start at 0, 0.1, 0.2 and so on, so the one starting at 0.5 is the sixth.
  EXPECT_EQ(w.spaceDown, std::vector<long>{6});
}

TEST(Headless, DtEventsSetTheFrameTimeFromTheirFrameOn) {
  SettingsStore store;
  Engine engine({}, store);
  std::string error;
  auto events = parseInputScript("0.5 dt 0.25\n1.5 dt 0.05\n", error);
  ASSERT_TRUE(events) << error;
  HeadlessRunner runner(engine, *events, 0.1);
  runner.runFor(1.6);
  // Five frames of 0.1, four of 0.25, two of 0.05.
  EXPECT_EQ(runner.frames(), 11);
  // 5 × 0.1 + 4 × 0.25 + 2 × 0.05 = 1.6, with each change falling on a frame's start.
  EXPECT_NEAR(runner.scriptTime(), 1.6, 1e-9);
  EXPECT_NEAR(engine.report()["time"].get<double>(), 1.6, 1e-4);
}

TEST(Headless, TimeScaleZeroFreezesGameTimeNotFrames) {
  SettingsStore store;
  Engine engine({}, store);
  engine.scene().time().timeScale = 0.0f;
  HeadlessRunner runner(engine, {}, 0.1);
  runner.runFor(1.0);
  // Exact, since every step is multiplied by zero; the unscaled time is a sum of rounded steps and
  // needs a tolerance.
  EXPECT_EQ(engine.scene().time().time, 0.0);
  EXPECT_NEAR(engine.scene().time().unscaledTime, 1.0, 1e-5);
  EXPECT_EQ(engine.scene().time().frameCount, 10);
}

TEST(Headless, LongFramesAreClampedToAThirdOfASecond) {
  SettingsStore store;
  Engine engine({}, store);
  // Steps the engine directly, without a runner, so the limit shown is the engine's own.
  engine.frame(2.0);
  EXPECT_NEAR(engine.scene().time().deltaTime, 1.0f / 3.0f, 1e-6);
}

// A recording replayed at any starting frame time runs the same frames, and
// records itself again word for word.
TEST(Headless, ARecordingReplaysToTheSameFrames) {
  struct Case {
    const char* name;
    const char* script;
    double frameSeconds;
    std::vector<double> spans;
  } cases[] = {
      // The longer frame, due at 0.9, would end past 1.0: the run ends there,
      // where the old one would have run a tenth more.
      {"a frame time change due as the run ends", "0.9 dt 0.5\n", 0.1, {1.0}},
      {"a change that shortens the last frames", "0.55 dt 0.001\n", 0.25, {1.0}},
      {"a run in two parts, the change due between them", "0.4 dt 0.3\n", 0.1, {0.4, 0.6}},
      {"touches at the edge of float range", "0 touch 3.4e38 -3.4e38\n0.2 move 1e-40 7\n0.3 release\n", 0.1, {1.0}},
      {"a screen resized twice", "0.3 screen 540 960\n0.31 touch 500 900\n0.6 screen 720 1280\n", 0.1, {1.0}},
      {"two fingers at once, taps among them",
       "0 touch 10 20\n0.1 finger 7 touch 30 40\n0.2 move 11 21\n0.2 finger 7 tap 50 60\n0.3 release\n"
       "0.35 finger 7 touch 1 2\n0.4 finger 7 cancel\n",
       0.1, {1.0}}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played played = playAndRecord(c.script, c.frameSeconds, c.spans);
    double seconds = 0.0;
    for (double span : c.spans) seconds += span;
    // The replay starts at a frame time no case uses and runs as one span even where the first run
    // had two, so frame lengths must come from the recording.
    const Played replayed = playAndRecord(played.recording, 1.0 / 60.0, {seconds});
    EXPECT_EQ(replayed.frames, played.frames) << played.recording;
    // Compared with no tolerance: the replay must add up the same steps in the same order to reach
    // the same double.
    EXPECT_EQ(replayed.scriptTime, played.scriptTime);
    EXPECT_EQ(replayed.recording, played.recording);
    EXPECT_EQ(replayed.width, played.width);
    EXPECT_EQ(replayed.height, played.height);
  }
}
