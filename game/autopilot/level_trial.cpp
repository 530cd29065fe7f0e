/*
 * Plays a level headless in an engine built for that one call and reports how it went. playLevel
 * boots the game with the single level, steps it in fixed frames, and after each frame reads the
 * class-wide game status and the runner to time the finish line and decide the outcome. Because
 * that state is shared by the whole process, two trials, or a trial and a live game, must not
 * overlap.
 */
#include "game/autopilot/level_trial.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/autopilot/autopilot.h"
#include "game/content/bootstrap.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace pilot {
namespace {

constexpr double kTowerPatience = 15.0;  // seconds past the finish line without a win: she never will
constexpr float kFallenDepth = -30.0f;  // this far below the track nothing brings her back

}  // namespace

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win: return "win";
    case Outcome::Lose: return "lose";
    case Outcome::Stuck: return "stuck";
    case Outcome::TimeUp: return "time up";
  }
  return "?";
}

TrialResult playLevel(const LevelData& level, Player who, const TrialSettings& settings) {
  TrialResult result;
  eng::SettingsStore store;  // in memory: a trial leaves nothing behind
  eng::EngineConfig config;
  config.seed = settings.seed;
  {
    eng::Engine engine(config, store);
    tresses::GameOptions options;
    options.levels.push_back(level);
    std::string error;
    if (!tresses::bootstrap(engine, options, error)) {
      // A failed start keeps the default outcome, TimeUp, with both times at -1; the error text in
      // endStatus is what tells it apart.
      result.endStatus = error;
      global::resetClassState();
      return result;
    }
    installAutopilot(engine, who == Player::Autopilot);

    double now = 0.0;
    double started = -1.0;
    float leastHair = 1e9f;
    // The simple players touch the screen as a platform hands touches to the
    // game: finger 0, in the middle, once the level shows.
    const eng::Screen& screen = engine.scene().screen();
    const eng::vec2 middle{0.5f * static_cast<float>(screen.width), 0.5f * static_cast<float>(screen.height)};
    bool touched = false;
    while (now < settings.timeLimit) {
      // The touch goes in before the frame so that this frame sees it, and touched keeps it from
      // being repeated. TapOnly lifts again right after the frame; HoldMiddle gets no touchUp.
      const bool touchNow = who != Player::Autopilot && !touched && engine.scene().find("Level");
      if (touchNow) engine.input().touchDown(0, middle);
      engine.frame(settings.frameSeconds);
      now += settings.frameSeconds;
      if (touchNow && who == Player::TapOnly) engine.input().touchUp(0, middle);
      touched = touched || touchNow;
      const TrackedString& status = global::gameStatus;
      player* runner = player::Instance();
      // Leaving the cover at now = 0.5 and winning at 30.5 gives toWin = 30, while timeLimit also
      // counts the time on the cover.
      if (started < 0.0 && status != status::cover) started = now;
      if (started < 0.0) continue;
      if (runner && runner->object().activeInHierarchy()) leastHair = std::min(leastHair, runner->hairScale);
      if (status == status::towerprepare && result.toFinishLine < 0.0) result.toFinishLine = now - started;
      if (status == status::win) {
        result.outcome = Outcome::Win;
        result.toWin = now - started;
        break;
      }
      if (status == status::die) {
        result.outcome = Outcome::Lose;
        break;
      }
      const bool fallen = runner && runner->transform().position().y < kFallenDepth;
      // With the finish line at 25 s, the trial is stuck once 40 s have passed since the start.
      // Win and loss are tested first, so they take precedence in the same frame.
      if (fallen || (result.toFinishLine >= 0.0 && now - started - result.toFinishLine > kTowerPatience)) {
        result.outcome = Outcome::Stuck;
        break;
      }
    }
    result.endStatus = global::gameStatus.str();
    result.coins = global::levelCollectedCoins;
    result.multiplier = global::coinMultiplicator;
    // Still near its starting 1e9 if no active runner was seen after the start, which is reported
    // as 0.
    result.leastHair = leastHair > 1e8f ? 0.0f : leastHair;
  }
  global::resetClassState();
  return result;
}

}  // namespace pilot
