// Proven levels: a generated level is offered only once it passes the rule
// every level passes (game/session/level_rule.h): the autopilot wins it in 30
// to 60 s from the tap, and the player who holds a finger in the middle of the
// screen does not. Level N tries levelgen::generate(N, 0),
// then attempt 1, 2, ... until one passes, so the result is still the same
// for the same N.
//
// The trials are games of their own (pilot::Trial), so a proof can
// run to the end at once (provenLevel, e.g. for --generate) or a few frames
// at a time beside a live game (LevelProof). A proof plays about a minute of
// game time: a twentieth of a second of work, the trials played unseen. An
// attempt builds both of its trials at once, so that the runs of both can
// later be played by quiet steps, which allocate nothing and so may go
// beside a live run; generating and building an attempt, the trials' first
// moments, their ends and tearing them down wait for a step that may do
// anything.
//
//     std::optional<ProvenLevel> p = provenLevel(20, registry, error);
//
//     LevelProof proof(20, registry);
//     while (!proof.step(10)) { ... }
//     if (proof.level()) ...; else proof.error();
//
//     while (proof.hasQuietWork() && time is left) proof.step(1, ProofWork::Quiet);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/session/level_trial.h"
#include "game/content/levels/level_loader.h"

struct ProvenLevel {
  nlohmann::json json;
  LevelData data;
  int attempt = 0;
  pilot::TrialResult autopilot, hold;
};

// How many attempts a proof tries before it gives up.
constexpr int kProofAttempts = 12;

// Attempt `attempt` of generated level `number`: the generator's file and
// what the loader reads of it. False, with `error`, when the loader refuses
// it (a bug of the generator).
bool generateAttempt(int number, int attempt, const PieceRegistry& registry, ProvenLevel& out, std::string& error);

// What a step of a proof may do: only play the trials' runs, or anything.
enum class ProofWork { Quiet, Any };

class LevelProof {
 public:
  LevelProof(int number, const PieceRegistry& registry);
  ~LevelProof();
  LevelProof(const LevelProof&) = delete;
  LevelProof& operator=(const LevelProof&) = delete;

  // Plays up to `frames` more frames of the trials; true once decided. A
  // step that builds a trial or ends one does only that, so no step costs
  // more than one such piece of work.
  bool step(int frames, ProofWork work = ProofWork::Any);
  // True while a quiet step has frames of a run to play.
  bool hasQuietWork() const;
  // The next step builds or tears down a trial, or plays a trial's first
  // frame (which builds its level): a few milliseconds, not a fraction of one.
  bool nextStepIsHeavy() const;
  bool done() const { return done_; }
  int number() const { return number_; }
  // Once done: the proven level, or nullopt with error().
  std::optional<ProvenLevel>& level() { return level_; }
  const std::string& error() const { return error_; }

 private:
  // Generates the next attempt and builds its two trials.
  void startAttempt();
  // Takes the decision once the trials have played far enough.
  void judge();
  // The trial a quiet step plays next; null when there is none.
  pilot::Trial* quietTrial() const;

  int number_;
  const PieceRegistry& registry_;
  int attempt_ = -1;
  ProvenLevel candidate_;
  std::unique_ptr<pilot::Trial> pilot_, hold_;  // the autopilot's and the hold-in-the-middle player's
  std::vector<std::unique_ptr<pilot::Trial>> ended_;  // trials judged, to be torn down a step each
  bool passed_ = false;  // decided: done once the ended trials are gone
  std::optional<ProvenLevel> level_;
  std::string error_;
  bool done_ = false;
};

// Nullopt, with `error`, when no attempt of the first few passes.
std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error);
