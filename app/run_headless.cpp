#include "app/run_headless.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/game_setup.h"
#include "app/game_view.h"
#include "app/recording.h"
#include "app/run_io.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/native/exit_signals.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/runtime/engine.h"

namespace {

// Runs `seconds` more of frame time; when watching, at the pace of the wall
// clock (a slice at a time), so a designer has the run's seconds to edit and save.
// False when `stop` ended it early.
bool run(eng::HeadlessRunner& runner, double seconds, bool paced, const std::function<bool()>& stop) {
  if (!paced) return runner.runFor(seconds, stop);
  constexpr double kSlice = 0.05;
  const double from = runner.scriptTime();
  const auto start = std::chrono::steady_clock::now();
  for (double done = 0.0; done < seconds;) {
    done = std::min(seconds, done + kSlice);
    if (!runner.runFor(from + done - runner.scriptTime(), stop)) return false;
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(done)));
  }
  return true;
}

}  // namespace

int runHeadless(const Options& o, const eng::ExitSignals& signals) {
  // Everything the user gave is checked before anything runs or is written.
  std::vector<eng::ScriptEvent> events;
  if (!loadInputScript(o.inputFile, events)) return 2;
  if (!outputsWritable(o)) return 2;

  // A picture needs a GL context and the renderer before the game is built,
  // so every model gets its GPU mesh when it is created.
  NativeGame game = makeNativeGame(o, o.screenWidth, o.screenHeight);
  eng::Engine& engine = *game.engine;
  if (!o.audioOutPath.empty()) {
    std::string audioError;
    attachAudio(game, eng::Audio::openLoopback(eng::kAudioSampleRate, audioError));
    if (!game.audio->live()) {
      printError("cannot record the sound: " + audioError);
      return 1;
    }
  }
  std::unique_ptr<eng::OffscreenContext> context;
  std::unique_ptr<GameView> view;
  std::string error;
  if (!o.screenshotPath.empty()) {
    try {
      context = std::make_unique<eng::OffscreenContext>();
    } catch (const std::exception& e) {
      printError(std::string("cannot take a screenshot without GL: ") + e.what());
      return 1;
    }
    view = GameView::create(engine, fontPath(), error);
    if (!view) {
      printError(error);
      return 1;
    }
  }
  if (!tresses::assembleGame(engine, gameSetupFrom(o), error)) {
    printError(error);
    return 2;
  }

  eng::HeadlessRunner runner(engine, std::move(events), o.dt);
  RunRecording recording(engine);
  if (!o.recordPath.empty()) {
    recording.start(o.recordPath, o);
    runner.setRecorder(recording.recorder());
  }
  std::unique_ptr<eng::AudioRecorder> recorder;
  if (game.audio) {
    recorder = std::make_unique<eng::AudioRecorder>(*game.audio);
    // The frames' own times: `dt` lines of a script or a recording change them.
    runner.setAfterFrame([&recorder, &runner](eng::Engine&) { recorder->advanceTo(runner.scriptTime()); });
  }
  // SIGTERM or SIGINT ends the run after the current frame; what the game
  // holds is saved and the report says how far it got.
  const std::function<bool()> stop = [&signals] { return signals.requested(); };
  int code = 0;
  if (view && run(runner, o.screenshotAt < 0 ? o.seconds : o.screenshotAt, o.watch, stop)) {
    if (!view->capture(o.screenshotPath, o.screenWidth, o.screenHeight, error)) {
      printError("cannot write the screenshot " + o.screenshotPath + ": " + error);
      code = 1;
    }
  }
  if (code == 0) run(runner, o.seconds - runner.scriptTime(), o.watch, stop);
  engine.persist();
  // Each output is written even when another could not be.
  if (!recording.close()) code = 1;
  if (recorder && !eng::writeWav(o.audioOutPath, recorder->samples(), recorder->sampleRate(), error)) {
    printError("cannot write the sound to " + o.audioOutPath + ": " + error);
    code = 1;
  }
  if (writeReport(engine, o.reportPath) != 0) code = 1;
  return signals.exitCode(code);
}
