#include "app/run_headless.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_setup.h"
#include "app/game_view.h"
#include "app/recording.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/platform/offscreen/offscreen_context.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/runtime/engine.h"
#include "game/autopilot/autopilot.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Whether `path` can be written, leaving an existing file as it is and no
// new one behind.
bool canWrite(const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  const bool ok = static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::app));
  if (ok && !existed) std::filesystem::remove(path, ec);
  return ok;
}

}  // namespace

int runHeadless(const Options& o) {
  // Everything the user gave is checked before anything runs or is written.
  std::vector<eng::ScriptEvent> events;
  if (!o.inputFile.empty()) {
    std::string text;
    if (!readFile(o.inputFile, text)) {
      std::fprintf(stderr, "tresses: cannot read input script %s\n", o.inputFile.c_str());
      return 2;
    }
    std::string error;
    auto parsed = eng::parseInputScript(text, error);
    if (!parsed) {
      std::fprintf(stderr, "tresses: input script %s: %s\n", o.inputFile.c_str(), error.c_str());
      return 2;
    }
    events = std::move(*parsed);
  }

  // The recording's file must be writable before anything runs.
  if (!o.audioOutPath.empty() && !canWrite(o.audioOutPath)) {
    std::fprintf(stderr, "tresses: cannot write the sound to %s\n", o.audioOutPath.c_str());
    return 2;
  }

  // A picture needs a GL context and the renderer before the game is built,
  // so every model gets its GPU mesh when it is created.
  NativeGame game = makeNativeGame(o, o.screenWidth, o.screenHeight);
  eng::Engine& engine = *game.engine;
  if (!o.audioOutPath.empty()) {
    std::string audioError;
    attachAudio(game, eng::Audio::openLoopback(eng::kAudioSampleRate, audioError));
    if (!game.audio->live()) {
      std::fprintf(stderr, "tresses: cannot record the sound: %s\n", audioError.c_str());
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
      std::fprintf(stderr, "tresses: cannot take a screenshot without GL: %s\n", e.what());
      return 1;
    }
    view = GameView::create(engine, fontPath(), error);
    if (!view) {
      std::fprintf(stderr, "tresses: %s\n", error.c_str());
      return 1;
    }
  }
  if (!tresses::bootstrap(engine, gameOptionsFrom(o), error)) {
    std::fprintf(stderr, "tresses: %s\n", error.c_str());
    return 2;
  }
  installAutopilot(engine, o.autopilot);

  eng::HeadlessRunner runner(engine, std::move(events), o.dt);
  RunRecording recording;
  if (!o.recordPath.empty()) {
    if (!recording.open(o.recordPath, engine)) return 1;
    runner.setRecorder(recording.recorder());
  }
  std::unique_ptr<eng::AudioRecorder> recorder;
  if (game.audio) {
    recorder = std::make_unique<eng::AudioRecorder>(*game.audio);
    runner.setAfterFrame([&recorder, dt = o.dt](eng::Engine&) { recorder->advance(dt); });
  }
  if (view) {
    const double at = o.screenshotAt < 0 ? o.seconds : std::min(o.screenshotAt, o.seconds);
    runner.runFor(at);
    if (!view->capture(o.screenshotPath, o.screenWidth, o.screenHeight, error)) {
      std::fprintf(stderr, "tresses: cannot write the screenshot %s: %s\n", o.screenshotPath.c_str(), error.c_str());
      return 1;
    }
    runner.runFor(o.seconds - runner.scriptTime());
  } else {
    runner.runFor(o.seconds);
  }

  if (!recording.close()) return 1;
  if (recorder && !eng::writeWav(o.audioOutPath, recorder->samples(), recorder->sampleRate(), error)) {
    std::fprintf(stderr, "tresses: cannot write the sound to %s: %s\n", o.audioOutPath.c_str(), error.c_str());
    return 1;
  }

  if (o.reportPath.empty()) return 0;
  const std::string text = engine.reportText(2) + "\n";
  if (o.reportPath == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::ofstream out(o.reportPath, std::ios::binary);
  if (!(out << text)) {
    std::fprintf(stderr, "tresses: cannot write the report to %s\n", o.reportPath.c_str());
    return 1;
  }
  return 0;
}
