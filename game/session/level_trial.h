// Level trials: one level played headless, start to finish, by one of three
// players, in a game of its own (fresh settings, nothing written to disk).
//
//   Autopilot   the computer player (game/autopilot/autopilot.h)
//   HoldMiddle  touches the middle of the screen once the level shows and
//               never lets go
//   TapOnly     taps once to start and never touches again
//
// A trial ends at the win, at the loss, when the runner is stuck (no win long
// after the finish line, or fallen far below the track) or at the time limit.
// Times are seconds of game time from the start tap. Nobody watches a trial,
// so by default it leaves out what only looks (TrialSettings::unseen) and
// ends exactly as the watched game of the same level would.
//
// The trial is a game of its own (its own engine, scene and game context),
// so it can also be played a few frames at a time beside a live game, even
// inside the live game's frame. Building it and its first frames (the level
// is built, she starts) allocate, and so do
// its finish and the end of its game; the frames of her run between them,
// like the live game's steady frames, do not: stepWhileRunning plays only
// those, so they can go beside a live run without disturbing it.
//
//     const pilot::TrialResult r = pilot::playLevel(level, pilot::Player::Autopilot);
//     if (r.outcome == pilot::Outcome::Win && r.toWin < 30) ...
//
//     pilot::Trial trial(level, pilot::Player::Autopilot);
//     while (!trial.step(60)) { ... the live game's frame ... }
#pragma once

#include <memory>
#include <string>

#include "engine/store/settings_store.h"
#include "game/content/levels/level_loader.h"

namespace eng {
class Engine;
}

namespace pilot {

enum class Player { Autopilot, HoldMiddle, TapOnly };
enum class Outcome { Win, Lose, Stuck, TimeUp };

struct TrialSettings {
  double timeLimit = 150.0;       // seconds of game time
  double frameSeconds = 1.0 / 60.0;
  unsigned seed = 1;
  // Leaves out what only looks or sounds (GameSetup::unseen), as nobody
  // watches a trial; false plays the level as a watched game does.
  bool unseen = true;
};

struct TrialResult {
  Outcome outcome = Outcome::TimeUp;
  std::string endStatus;      // the game status when the trial ended
  double toFinishLine = -1;   // seconds from the start tap to the finish line; -1 never
  double toWin = -1;          // seconds from the start tap to the win; -1 never
  int coins = 0;              // the level's coins
  float multiplier = 0.0f;    // the multiplier reached at the tower
  float leastHair = 0.0f;     // the shortest her hair was during the run
};

const char* outcomeName(Outcome outcome);

// One trial, played a slice at a time.
class Trial {
 public:
  Trial(const LevelData& level, Player player, const TrialSettings& settings = {});
  ~Trial();
  Trial(const Trial&) = delete;
  Trial& operator=(const Trial&) = delete;

  // Plays up to `frames` more frames; true once the trial has ended. Its
  // game stays until the trial is destroyed.
  bool step(int frames);
  // Plays up to `frames` more frames while running(); returns how many.
  int stepWhileRunning(int frames);
  // In the middle of her run, past its first moments: a frame now builds nothing.
  bool running() const;
  bool done() const { return done_; }
  // Has played a frame: its first one builds the level.
  bool begun() const { return now_ > 0.0; }
  // Final once done().
  const TrialResult& result() const { return result_; }

 private:
  void frame();
  void end(Outcome outcome);

  Player who_;
  TrialSettings settings_;
  eng::SettingsStore store_;  // in memory: a trial leaves nothing behind
  std::unique_ptr<eng::Engine> engine_;
  TrialResult result_;
  bool done_ = false;
  bool touched_ = false;
  double now_ = 0.0;
  double started_ = -1.0;
  int runFrames_ = 0;  // frames in a row that ended with her running
  float leastHair_ = 1e9f;
};

TrialResult playLevel(const LevelData& level, Player player, const TrialSettings& settings = {});

}  // namespace pilot
