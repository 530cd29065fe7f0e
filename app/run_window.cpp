#include "app/run_window.h"

#include <chrono>
#include <thread>

#include "app/game_setup.h"
#include "app/game_view.h"
#include "app/recording.h"
#include "engine/platform/native/native_audio.h"
#include "app/run_io.h"
#include "engine/platform/native/exit_signals.h"
#include "engine/platform/native/native_window.h"
#include "game/autopilot/autopilot.h"
#include "game/content/level_reloader.h"

namespace {
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
}  // namespace

int runWindow(const Options& o) {
  std::string error;
  auto window = eng::NativeWindow::open(kWindowWidth, kWindowHeight, "Tresses", error);
  if (!window) {
    printError(error);
    return 1;
  }
  eng::LogHaptics hapticsLog;  // a desktop has no motor: with --verbose, pulses become log lines
  NativeGame game = makeNativeGame(o, window->framebufferWidth(), window->framebufferHeight());
  eng::Engine& engine = *game.engine;
  std::string audioError;
  attachAudio(game, eng::openNativeAudio(audioError));
  if (!audioError.empty()) printError(audioError);
  auto view = GameView::create(engine, fontPath(), error);
  if (!view) {
    printError(error);
    return 1;
  }
  tresses::GameOptions options = gameOptionsFrom(o);
  if (o.verbose) options.hapticsDevice = &hapticsLog;
  if (!tresses::bootstrap(engine, options, error)) {
    printError(error);
    return 2;
  }
  installAutopilot(engine, o.autopilot);
  if (o.watch) installLevelReloader(engine, options.levelsPath);
  engine.setPresenter(view.get());
  RunRecording recording;
  if (!o.recordPath.empty() && !recording.open(o.recordPath, engine)) return 1;

  // Closing the window, SIGTERM and SIGINT all leave the loop and save on the way out.
  eng::ExitSignals signals;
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
    engine.setRealtime(now);
    if (eng::InputRecorder* recorder = recording.recorder()) recorder->frameStarts(now - last);
    engine.frame(now - last);
    last = now;
    window->swapBuffers();
    if (o.frames > 0 && ++framesDrawn >= o.frames) window->requestClose();
  }
  engine.persist();
  const int code = recording.close() ? writeReport(engine, o.reportPath) : 1;
  return signals.exitCode(code);
}
