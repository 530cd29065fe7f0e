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
// A value the page cannot use is said in the page's notice line, and the
// game starts as without it.
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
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
#include "game/autopilot/finger.h"
#include "game/session/assemble_game.h"
#include "game/wardrobe/calendar.h"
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

// A page parameter's value as a notice quotes it: printable, and short.
std::string quoted(const std::string& value) {
  constexpr std::size_t kLongest = 40;
  const std::string shown = eng::printable(value.substr(0, kLongest));
  return "'" + shown + (value.size() > kLongest ? "...'" : "'");
}

// A parameter the page cannot use is said on the page, and the game plays
// on with what it would use without it.
void refuseParameter(const std::string& name, const std::string& value, const std::string& want,
                     const std::string& instead) {
  eng::showPageNotice("?" + name + "= wants " + want + ", got " + quoted(value) + ": " + instead + ".");
}

std::uint32_t pageSeed() {
  if (const auto text = eng::pageParameter("seed")) {
    std::uint32_t seed = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
    if (ec == std::errc() && end == text->data() + text->size()) return seed;
    refuseParameter("seed", *text, "a whole number from 0 to 4294967295", "the seed is random");
  }
  return std::random_device{}();
}

eng::ConsentConfig pageConsent() {
  eng::ConsentConfig config{.applies = true};
  if (const auto text = eng::pageParameter("consent")) {
    std::string error;
    if (!eng::parseConsentMode(*text, config, error)) {
      refuseParameter("consent", *text, "applies or not-applies", "consent rules apply");
    }
  }
  return config;
}

bool pageAutopilot() {
  const auto text = eng::pageParameter("autopilot");
  if (!text || *text == "0") return false;
  if (*text == "1") return true;
  refuseParameter("autopilot", *text, "1 or 0", "the autopilot is off (P switches it)");
  return false;
}

// The session's input script, kept in memory for the player to download.
// Its first lines give the command that replays it: the screen, the seed,
// the consent rules, the day, the length of the session, and the saved settings
// it began with (a replay starts from a data folder holding those).
class SessionRecording final : public eng::RecordingShare {
 public:
  struct Start {
    eng::Screen screen;
    std::uint32_t seed = 0;
    eng::ConsentConfig consent;
    std::map<std::string, int, std::less<>> settings;
    int today = 0;  // the calendar day the daily gift counts
  };
  explicit SessionRecording(Start start)
      : start_(std::move(start)),
        recorder_([this](std::string_view line) { append(line); }, pilot::kAutopilotFinger) {}
  // Call right before each game frame, with its wall time; returns the frame
  // time the game runs. A stall (the tab in the background, a debugger) is
  // cut to the longest frame the game takes, and recorded so, or the replay
  // would run a frame the game never ran; the screen's size goes in with
  // each change of it (a turn of the phone).
  double frameStarts(double wallSeconds, const eng::Screen& screen, double longestFrame) {
    const double counted = std::min(wallSeconds, longestFrame);
    if (full_) return counted;
    recorder_.screenIs(screen.width, screen.height);
    recorder_.frameStarts(counted);
    seconds_ += counted;
    return counted;
  }
  eng::InputRecorder& recorder() { return recorder_; }
  std::string text() const { return header() + events_; }
  void share() override { eng::offerDownload("tresses-replay.txt", text()); }

 private:
  std::string header() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.4f", seconds_);
    const bool fresh = start_.settings.empty();
    std::string text = "# tresses recording; replay: tresses --headless --screen " +
                       std::to_string(start_.screen.width) + "x" + std::to_string(start_.screen.height) +
                       " --seed " + std::to_string(start_.seed) + " --consent " +
                       (start_.consent.applies ? "applies" : "not-applies") + " --date " + calendar::format(start_.today) +
                       " --seconds " + seconds +
                       " --data-dir DIR --input FILE\n";
    text += fresh ? "# DIR: a new, empty folder (the session began with no saved settings)\n"
                  : "# DIR: a new folder whose settings.txt holds the saved settings the session began with:\n";
    for (const auto& [key, value] : start_.settings) {
      if (eng::FileStore::storableKey(key)) text += "#   " + key + "=" + std::to_string(value) + "\n";
    }
    return text;
  }
  void append(std::string_view line) {
    if (full_) return;
    if (events_.size() + line.size() > kLongestRecording) {
      events_ += "# the recording stopped here: it grew too long\n";
      full_ = true;
      return;
    }
    events_ += line;
  }
  Start start_;
  eng::InputRecorder recorder_;
  std::string events_;
  double seconds_ = 0.0;  // frame time recorded, what the replay runs
  bool full_ = false;
};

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
  const eng::ConsentConfig consent = pageConsent();
  config.screenWidth = canvas->width();
  config.screenHeight = canvas->height();
  config.dataDir = kDataDir;
  config.assetDir = kAssetDir;
  engine = std::make_unique<eng::Engine>(config, store);
  std::string audioError;
  audio = eng::openWebAudio(audioError);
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
  const int today = calendar::today();
  recording = std::make_unique<SessionRecording>(SessionRecording::Start{.screen = engine->scene().screen(),
                                                                         .seed = config.seed,
                                                                         .consent = consent,
                                                                         .settings = store.values(),
                                                                         .today = today});
  engine->input().setObserver(&recording->recorder());
  engine->scene().setSystem<eng::RecordingShare>(recording.get());

  tresses::GameSetup setup;
  setup.game.levelsPath = kLevelDir;
  setup.game.hapticsDevice = &haptics;
  setup.game.settingsOptions.consent = consent;
  setup.game.today = today;
  setup.game.settingsOptions.systemReducedMotion = eng::prefersReducedMotion();
  setup.generatedLevels = true;
  setup.autopilot = pageAutopilot();
  if (!tresses::assembleGame(*engine, setup, error)) {
    eng::showPageError("The game's levels cannot be used: " + error);
    return false;
  }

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
    // The page always records, so its real-time clock (the rewarded video's
    // load, the UI's timers) follows the frame clock, as a replay's does.
    eng::Scene& scene = engine->scene();
    engine->frame(recording->frameStarts(seconds, scene.screen(), scene.time().maximumDeltaTime));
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
  const std::string& status = gameContext(engine->scene()).global.gameStatus.str();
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
