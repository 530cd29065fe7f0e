// Two games in one process share nothing: a live game beside which a level
// trial is built, played and torn down, all inside the live game's frames as
// the proof of the next level does it, plays exactly as the same game alone.
// The whole report and every particle are compared, frame after frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/content/levels/level_loader.h"
#include "game/session/assemble_game.h"
#include "game/session/level_trial.h"
#include "tests/support/piece_kinds.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kLevel = std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json";

// Builds a trial in its first update, plays it a slice an update and tears it
// down once it has ended: a second game living inside this one's frames.
// Without a level it does nothing, so both games hold the same objects.
class trialBeside : public eng::Component {
 public:
  explicit trialBeside(std::optional<LevelData> level) : level_(std::move(level)) {}
  void update() override {
    if (finished || !level_) return;
    if (!trial_) trial_ = std::make_unique<pilot::Trial>(*level_, pilot::Player::Autopilot);
    if (trial_->step(50)) {
      outcome = trial_->result().outcome;
      trial_.reset();
      finished = true;
    }
  }
  bool finished = false;
  pilot::Outcome outcome = pilot::Outcome::TimeUp;

 private:
  std::optional<LevelData> level_;
  std::unique_ptr<pilot::Trial> trial_;
};

struct PlayedGame {
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};

  PlayedGame() {
    tresses::GameSetup setup;
    setup.game.levelsPath = kLevel;
    setup.autopilot = true;
    std::string error;
    EXPECT_TRUE(tresses::assembleGame(engine, setup, error)) << error;
  }

  std::vector<eng::vec3> particles() {
    std::vector<eng::ParticleSystem*> systems;
    engine.scene().findComponents(systems);
    std::vector<eng::vec3> out;
    for (const eng::ParticleSystem* s : systems) {
      for (const eng::EmittedParticle& p : s->particles()) out.push_back(p.position);
    }
    return out;
  }
};

TEST(GameIsolation, ALiveGamePlaysTheSameWithATrialBuiltPlayedAndDestroyedInItsFrames) {
  std::vector<LevelData> levels;
  std::string error;
  ASSERT_TRUE(loadLevels(kLevel, testsupport::pieceKinds(), levels, error)) << error;

  PlayedGame alone, beside;
  trialBeside* trial = nullptr;
  int framesCompared = 0;
  std::size_t particlesSeen = 0;
  for (int frame = 0; frame < 40 * 60; ++frame) {
    if (frame == 120) {
      trial = &beside.engine.within([&]() -> trialBeside& {
        return beside.engine.scene().create("Beside").addComponent<trialBeside>(levels[0]);
      });
      alone.engine.within([&] { alone.engine.scene().create("Beside").addComponent<trialBeside>(std::nullopt); });
    }
    alone.engine.frame(kFrame);
    beside.engine.frame(kFrame);
    if (frame % 30 != 0) continue;
    nlohmann::json withTrial = beside.engine.report();
    ASSERT_EQ(alone.engine.report().dump(1), withTrial.dump(1)) << "at frame " << frame;
    const std::vector<eng::vec3> a = alone.particles(), b = beside.particles();
    ASSERT_EQ(a, b) << "particles at frame " << frame;
    particlesSeen += a.size();
    ++framesCompared;
  }
  ASSERT_NE(trial, nullptr);
  EXPECT_TRUE(trial->finished) << "the trial ran to its end inside the live game's frames";
  EXPECT_EQ(trial->outcome, pilot::Outcome::Win);
  EXPECT_GT(particlesSeen, 0u) << "the run burst some particles to compare";
  EXPECT_EQ(alone.engine.report()["gameStatus"], "win");
  EXPECT_GT(framesCompared, 70);
}

}  // namespace
