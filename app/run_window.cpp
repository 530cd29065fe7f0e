#include "app/run_window.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "app/game_setup.h"
#include "app/game_view.h"
#include "app/recording.h"
#include "engine/platform/native/native_audio.h"
#include "app/run_io.h"
#include "engine/platform/native/exit_signals.h"
#include "engine/platform/native/gl_driver_preload.h"
#include "engine/platform/native/native_window.h"

namespace {
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// Everything the first frame needs that is no business of the window. The
// display connection and the GL driver take most of the start-up, so this is
// made on a second thread while the window opens; the GPU meshes follow when
// the view is created on the window's thread.
struct PreparedGame {
  NativeGame game;
  std::unique_ptr<eng::Font> font;
  tresses::GameSetup setup;
  std::string audioError;
  std::string error;
  int code = 0;  // the exit code when `error` is set
};

PreparedGame prepareGame(const Options& o, eng::Haptics* hapticsLog) {
  PreparedGame p;
  p.game = makeNativeGame(o, kWindowWidth, kWindowHeight);
  eng::Engine& engine = *p.game.engine;
  attachAudio(p.game, eng::openNativeAudio(p.audioError));
  std::string fontError;
  p.font = eng::Font::load(fontPath(), &fontError);
  if (!p.font) {
    p.error = "cannot load the font " + fontPath() + ": " + fontError;
    p.code = 1;
    return p;
  }
  engine.ui().setFont(p.font.get());  // the HUD lays its text out as it is built
  p.setup = gameSetupFrom(o);
  if (o.verbose) p.setup.game.hapticsDevice = hapticsLog;
  if (!tresses::assembleGame(engine, p.setup, p.error)) p.code = 2;
  return p;
}

}  // namespace

int runWindow(const Options& o, const eng::ExitSignals& signals) {
  if (!outputsWritable(o)) return 2;
  eng::LogHaptics hapticsLog;  // a desktop has no motor: with --verbose, pulses become log lines
  auto preparing = std::async(std::launch::async, prepareGame, std::cref(o), &hapticsLog);
  // After the game's thread, which could not start while the driver loads
  // (a new thread waits for the dynamic loader).
  const eng::GlDriverPreload preload;
  std::string error;
  auto window = eng::NativeWindow::open(kWindowWidth, kWindowHeight, "Tresses", error);
  PreparedGame prepared = preparing.get();
  if (!window) {
    printError(error);
    return 1;
  }
  if (!prepared.audioError.empty()) printError(prepared.audioError);
  if (prepared.code != 0) {
    printError(prepared.error);
    return prepared.code;
  }
  NativeGame& game = prepared.game;
  eng::Engine& engine = *game.engine;
  auto view = GameView::create(engine, std::move(prepared.font), error);
  if (!view) {
    printError(error);
    return 1;
  }
  engine.setPresenter(view.get());
  RunRecording recording(engine);
  if (!o.recordPath.empty()) recording.start(o.recordPath, o);

  // Closing the window, SIGTERM and SIGINT all leave the loop and save on the way out.
  double last = window->now();
  int framesDrawn = 0;
  while (!window->shouldClose() && !signals.requested()) {
    window->pollEvents(engine.input());
    game.audio->suspend(window->minimised());
    if (window->minimised()) {
      // Nothing to draw into; keep the clock from counting the pause as one long frame.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = window->now();
      continue;
    }
    const double now = window->now();
    engine.setScreenSize(window->framebufferWidth(), window->framebufferHeight());
    // Recorded, the real-time clock follows the frame clock, as headless, so a
    // replay sees the same one (the rewarded video's load, the UI's timers).
    if (!recording.recorder()) engine.setRealtime(now);
    engine.frame(recording.frameStarts(now - last));
    last = now;
    window->swapBuffers();
    if (o.frames > 0 && ++framesDrawn >= o.frames) window->requestClose();
  }
  engine.persist();
  const bool recorded = recording.close();
  const int code = writeReport(engine, o.reportPath) == 0 && recorded ? 0 : 1;
  return signals.exitCode(code);
}
