#include "game/session/level_trial.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "game/session/assemble_game.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace pilot {
namespace {

constexpr double kTowerPatience = 15.0;  // seconds past the finish line without a win: she never will
constexpr float kFallenDepth = -30.0f;  // this far below the track nothing brings her back
// Frames of the run a trial plays before it counts as running: the first
// ones still fill the lists that later frames reuse.
constexpr int kSettleFrames = 30;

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

Trial::Trial(const LevelData& level, Player who, const TrialSettings& settings) : who_(who), settings_(settings) {
  eng::EngineConfig config;
  config.seed = settings.seed;
  engine_ = std::make_unique<eng::Engine>(config, store_);
  tresses::GameSetup setup;
  setup.game.levels.push_back(level);
  setup.autopilot = who == Player::Autopilot;
  setup.unseen = settings.unseen;
  std::string error;
  if (!tresses::assembleGame(*engine_, setup, error)) {
    result_.endStatus = error;
    done_ = true;
    engine_.reset();
  }
}

Trial::~Trial() = default;

bool Trial::step(int frames) {
  if (done_) return true;
  for (int i = 0; i < frames && !done_; ++i) frame();
  return done_;
}

int Trial::stepWhileRunning(int frames) {
  if (!running()) return 0;
  int played = 0;
  while (played < frames && running()) {
    frame();
    ++played;
  }
  return played;
}

bool Trial::running() const { return !done_ && runFrames_ >= kSettleFrames; }

void Trial::frame() {
  eng::Engine& engine = *engine_;
  // The simple players touch the screen as a platform hands touches to the
  // game: finger 0, in the middle, once the level shows.
  const eng::Screen& screen = engine.scene().screen();
  const eng::vec2 middle{0.5f * static_cast<float>(screen.width), 0.5f * static_cast<float>(screen.height)};
  const bool touchNow = who_ != Player::Autopilot && !touched_ && engine.scene().find("Level");
  if (touchNow) engine.input().touchDown(0, middle);
  engine.frame(settings_.frameSeconds);
  now_ += settings_.frameSeconds;
  if (touchNow && who_ == Player::TapOnly) engine.input().touchUp(0, middle);
  touched_ = touched_ || touchNow;
  // Read through the trial's own game: the live one may be current here.
  GameContext& game = gameContext(engine.scene());
  const TrackedString& status = game.global.gameStatus;
  runFrames_ = status == status::play ? runFrames_ + 1 : 0;
  player* runner = game.single<player>().get();
  if (started_ < 0.0 && status != status::cover) started_ = now_;
  if (started_ >= 0.0) {
    if (runner && runner->object().activeInHierarchy()) leastHair_ = std::min(leastHair_, runner->hairScale);
    if (status == status::towerprepare && result_.toFinishLine < 0.0) result_.toFinishLine = now_ - started_;
    const bool fallen = runner && runner->transform().position().y < kFallenDepth;
    const bool waited = result_.toFinishLine >= 0.0 && now_ - started_ - result_.toFinishLine > kTowerPatience;
    if (status == status::win) {
      result_.toWin = now_ - started_;
      return end(Outcome::Win);
    }
    if (status == status::die) return end(Outcome::Lose);
    if (fallen || waited) return end(Outcome::Stuck);
  }
  if (now_ >= settings_.timeLimit) end(Outcome::TimeUp);
}

void Trial::end(Outcome outcome) {
  result_.outcome = outcome;
  const GlobalFields& fields = gameContext(engine_->scene()).global;
  result_.endStatus = fields.gameStatus.str();
  result_.coins = fields.levelCollectedCoins;
  result_.multiplier = fields.coinMultiplicator;
  result_.leastHair = leastHair_ > 1e8f ? 0.0f : leastHair_;
  done_ = true;
}

TrialResult playLevel(const LevelData& level, Player who, const TrialSettings& settings) {
  Trial trial(level, who, settings);
  while (!trial.step(600)) {
  }
  return trial.result();
}

}  // namespace pilot
