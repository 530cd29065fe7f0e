// The web front end: builds the game into the page's canvas and hands its
// frames to the browser. main() returns right away; the game then lives as
// long as the page, driven by animation frames (engine/platform/web).
//
// Page parameters: ?seed=N fixes the random seed (tests, bug reports);
// without it every visit plays a fresh random sequence. ?autopilot=1 lets
// the computer player play from the start (P switches it either way).
// Every input event of the session is recorded as an input script; the
// settings popup's "SAVE REPLAY" row downloads it. ?consent=applies or
// ?consent=not-applies says whether consent rules apply to this player
// (default applies: the first visit asks before anything is collected).
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "app/game_view.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/headless/input_recorder.h"
#include "engine/platform/web/file_cache.h"
#include "engine/platform/web/file_download.h"
#include "engine/core/printable.h"
#include "engine/platform/web/local_storage_store.h"
#include "engine/platform/web/vibrate_haptics.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_analytics_log.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_display.h"
#include "engine/platform/web/web_input.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_page.h"
#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/font_cache.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/recording_share.h"
#include "engine/ui/rect_transform.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/finger.h"
#include "game/autopilot/generated_levels.h"
#include "game/content/bootstrap.h"
#include "game/core/global.h"
#include "game/core/names.h"

namespace {

// Where app/web/web.cmake packs the data files into the page's file system.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kLevelDir = "/levels";
constexpr const char* kFontFile = "/assets/fonts/DejaVuSans-Bold.ttf";
// The font's atlas, baked on the first visit and kept by the browser.
const std::string kBakedFontFile = std::string(eng::kFileCacheDir) + "/DejaVuSans-Bold.font";
// The settings store keeps nothing on disk; analytics keep their events in
// memory and WebAnalyticsLog hands them to the console and localStorage.
constexpr const char* kDataDir = "";
// CSS pixels are defined at 96 per inch.
constexpr float kCssDpi = 96.0f;
// A recording longer than this (hours of play) stops growing.
constexpr std::size_t kLongestRecording = 16u << 20;

std::uint32_t pageSeed() {
  if (const auto text = eng::pageParameter("seed")) {
    std::uint32_t seed = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
    if (ec == std::errc() && end == text->data() + text->size()) return seed;
    eng::logLine("ignoring ?seed=" + eng::printable(*text) + ": not a non-negative integer");
  }
  return std::random_device{}();
}

// The session's input script, kept in memory for the player to download.
class SessionRecording final : public eng::RecordingShare {
 public:
  explicit SessionRecording(const eng::Screen& screen)
      : recorder_([this](std::string_view line) { append(line); }, pilot::kAutopilotFinger) {
    text_ = "# tresses recording; replay: tresses --headless --screen " + std::to_string(screen.width) + "x" +
            std::to_string(screen.height) + " --input FILE\n";
  }
  eng::InputRecorder& recorder() { return recorder_; }
  const std::string& text() const { return text_; }
  void share() override { eng::offerDownload("tresses-replay.txt", text_); }

 private:
  void append(std::string_view line) {
    if (full_) return;
    if (text_.size() + line.size() > kLongestRecording) {
      text_ += "# the recording stopped here: it grew too long\n";
      full_ = true;
      return;
    }
    text_ += line;
  }
  eng::InputRecorder recorder_;
  std::string text_;
  bool full_ = false;
};
eng::ConsentConfig pageConsent() {
  eng::ConsentConfig config{.applies = true};
  if (const auto text = eng::pageParameter("consent")) {
    std::string error;
    if (!eng::parseConsentMode(*text, config, error)) eng::logLine("ignoring ?consent=: " + eng::printable(error));
  }
  return config;
}

struct WebGame {
  std::unique_ptr<eng::WebCanvas> canvas;
  eng::LocalStorageStore store;
  eng::VibrateHaptics haptics;  // the game's recorder plays every pulse on it
  std::unique_ptr<eng::Audio> audio;  // before the engine: the scene's sounds stop as it goes
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<GameView> view;
  std::unique_ptr<eng::WebInput> input;
  std::unique_ptr<SessionRecording> recording;
  eng::WebAnalyticsLog analyticsLog;
  std::unique_ptr<eng::WebLoop> loop;
  double startMillis = emscripten_get_now();
  bool shownFirstFrame = false;
  bool stopped = false;
  bool screenKeptOn = false;  // a wake lock is asked for: a run is on

  bool start();
  void frame(double seconds);
  void followDisplay(bool resized);
  std::string elementRect(const std::string& name) const;
  std::string objectPosition(const std::string& name) const;
  void fail(const std::string& what);
};

bool WebGame::start() {
  std::string error;
  canvas = eng::WebCanvas::open(error);
  if (!canvas) {
    eng::showPageError(error);
    return false;
  }

  eng::EngineConfig config;
  config.seed = pageSeed();
  config.screenWidth = canvas->width();
  config.screenHeight = canvas->height();
  config.dataDir = kDataDir;
  config.assetDir = kAssetDir;
  engine = std::make_unique<eng::Engine>(config, store);
  std::string audioError;
  audio = eng::Audio::open(audioError);
  if (!audioError.empty()) eng::logLine(audioError);
  engine->scene().setSystem<eng::Audio>(audio.get());
  eng::resumeAudioOnGestures();
  engine->scene().screen().dpi = kCssDpi * static_cast<float>(emscripten_get_device_pixel_ratio());

  // The view registers the renderer and the model meshes, so it comes before the game.
  bool baked = false;
  auto font = eng::loadFontBakedOnce(kFontFile, kBakedFontFile, &error, &baked);
  if (!font) {
    eng::showPageError("The game cannot start drawing: " + error);
    return false;
  }
  if (baked) eng::persistFileCache();
  view = GameView::create(*engine, std::move(font), error);
  if (!view) {
    eng::showPageError("The game cannot start drawing: " + error);
    return false;
  }
  engine->setPresenter(view.get());

  // Before the game: the settings popup offers the download when it is built.
  recording = std::make_unique<SessionRecording>(engine->scene().screen());
  engine->input().setObserver(&recording->recorder());
  engine->scene().setSystem<eng::RecordingShare>(recording.get());

  tresses::GameOptions options;
  options.levelsPath = kLevelDir;
  options.levelsAfter = installGeneratedLevels;
  options.hapticsDevice = &haptics;
  options.settingsOptions.consent = pageConsent();
  options.settingsOptions.systemReducedMotion = eng::prefersReducedMotion();
  if (!tresses::bootstrap(*engine, options, error)) {
    eng::showPageError("The game's levels cannot be used: " + error);
    return false;
  }

  installAutopilot(*engine, eng::pageParameter("autopilot") == "1");
  input = std::make_unique<eng::WebInput>(engine->input(), *canvas);
  engine->addReportWriter([this](nlohmann::json& r) {
    r["web"] = {{"canvas", {canvas->width(), canvas->height()}},
                {"hidden", loop && loop->paused()},
                {"gameFrames", loop ? loop->framesRun() : 0},
                {"drawCalls", view->stats().drawCalls},
                {"vibrate", eng::VibrateHaptics::available()},
                {"keepScreenOn", screenKeptOn},
                {"safeArea", {engine->scene().screen().safeInsets.top, engine->scene().screen().safeInsets.right,
                              engine->scene().screen().safeInsets.bottom, engine->scene().screen().safeInsets.left}}};
  });
  eng::exposeFunction("tresses_report", [this](const std::string&) { return engine->reportText(); });
  eng::exposeFunction("tresses_element_rect", [this](const std::string& name) { return elementRect(name); });
  eng::exposeFunction("tresses_object_position", [this](const std::string& name) { return objectPosition(name); });
  eng::exposeFunction("tresses_recording", [this](const std::string&) { return nlohmann::json(recording->text()).dump(); });

  loop = std::make_unique<eng::WebLoop>(eng::WebLoop::Hooks{
      .frame = [this](double seconds) { frame(seconds); },
      .targetFrameRate = [this] { return engine->scene().time().targetFrameRate; },
      .hidden =
          [this] {
            // The page may never come back (tab closed, phone reclaiming
            // memory): whatever the game holds, coins picked up included,
            // reaches storage now.
            input->releaseAll();
            engine->persist();
            audio->suspend(true);
          },
      .shown = [this] { audio->suspend(false); },
  });
  loop->start();
  return true;
}

// {"x","y","width","height"} in CSS pixels from the page's top-left, of the
// first active object of that name with a RectTransform; "null" otherwise.
std::string WebGame::elementRect(const std::string& name) const {
  eng::Object* object = engine->scene().find(name);
  const auto* rect = object ? object->getComponent<eng::RectTransform>() : nullptr;
  if (!rect) return "null";
  const eng::UiRect r = rect->screenRect();
  const eng::vec2 topLeft = canvas->toCss({r.x, r.y + r.height});
  const eng::vec2 bottomRight = canvas->toCss({r.x + r.width, r.y});
  return nlohmann::json{{"x", topLeft.x},
                        {"y", topLeft.y},
                        {"width", bottomRight.x - topLeft.x},
                        {"height", bottomRight.y - topLeft.y}}
      .dump();
}

// [x, y, z] world position of the first active object of that name, or "null".
std::string WebGame::objectPosition(const std::string& name) const {
  const eng::Object* object = engine->scene().find(name);
  if (!object) return "null";
  const eng::vec3 p = object->transform().position();
  return nlohmann::json{p.x, p.y, p.z}.dump();
}

void WebGame::frame(double seconds) {
  if (stopped) return;
  try {
    const bool resized = canvas->syncSize();
    if (resized) engine->setScreenSize(canvas->width(), canvas->height());
    followDisplay(resized || !shownFirstFrame);
    engine->setRealtime((emscripten_get_now() - startMillis) / 1000.0);
    recording->recorder().frameStarts(seconds);
    engine->frame(seconds);
    if (const auto* analytics = engine->scene().system<eng::Analytics>()) analyticsLog.forward(*analytics);
  } catch (const std::exception& e) {
    fail(e.what());
    return;
  }
  if (!shownFirstFrame) {
    shownFirstFrame = true;
    eng::notifyFirstFrame();
  }
}

// The safe-area insets, in the canvas' pixels, whenever its size changes (a
// rotation changes both); a screen wake lock while a run is on, none on the
// cover and the end screens (the page drops it while hidden and takes it
// again on return).
void WebGame::followDisplay(bool resized) {
  eng::Screen& screen = engine->scene().screen();
  if (resized) {
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const eng::SafeInsets css = eng::safeAreaInsets();
    screen.safeInsets = {css.top * ratio, css.right * ratio, css.bottom * ratio, css.left * ratio};
  }
  const std::string& status = global::gameStatus.str();
  const bool running = status == status::play || status == status::towerprepare || status == status::tower;
  if (running != screenKeptOn) {
    screenKeptOn = running;
    eng::keepScreenOn(running);
  }
}

void WebGame::fail(const std::string& what) {
  stopped = true;
  engine->persist();
  eng::showPageError("The game stopped after an internal error: " + what);
}

}  // namespace

int main() {
  // Owned by the page: frames keep arriving after main returns.
  auto* game = new WebGame();
  game->start();
  return 0;
}
