// Proven levels: a generated level is offered only once the autopilot has
// won it, in 30 to 60 s from the tap, and the player who holds a finger in
// the middle of the screen has not. Level N tries levelgen::generate(N, 0),
// then attempt 1, 2, ... until one passes, so the result is still the same
// for the same N.
//
// The trials keep their own class-wide state (pilot::Trial), so a proof can
// run to the end at once (provenLevel, e.g. for --generate) or a few frames
// at a time beside a live game (LevelProof). A proof plays about a minute of
// game time: around a second of work.
//
//     std::optional<ProvenLevel> p = provenLevel(20, registry, error);
//
//     LevelProof proof(20, registry);
//     while (!proof.step(10)) { ... }
//     if (proof.level()) ...; else proof.error();
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/autopilot/level_trial.h"
#include "game/content/levels/level_loader.h"

struct ProvenLevel {
  nlohmann::json json;
  LevelData data;
  int attempt = 0;
  pilot::TrialResult autopilot, hold;
};

// How many attempts a proof tries before it gives up.
constexpr int kProofAttempts = 12;

class LevelProof {
 public:
  LevelProof(int number, const PieceRegistry& registry);
  ~LevelProof();
  LevelProof(const LevelProof&) = delete;
  LevelProof& operator=(const LevelProof&) = delete;

  // Plays up to `frames` more frames of the trials; true once decided.
  bool step(int frames);
  bool done() const { return done_; }
  int number() const { return number_; }
  // Once done: the proven level, or nullopt with error().
  std::optional<ProvenLevel>& level() { return level_; }
  const std::string& error() const { return error_; }

 private:
  // Generates and checks the next attempt and starts its autopilot trial.
  void startAttempt();

  int number_;
  const PieceRegistry& registry_;
  int attempt_ = -1;
  ProvenLevel candidate_;
  std::unique_ptr<pilot::Trial> trial_;
  bool holding_ = false;  // the running trial is the hold-in-the-middle one
  std::optional<ProvenLevel> level_;
  std::string error_;
  bool done_ = false;
};

// Nullopt, with `error`, when no attempt of the first few passes.
std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error);
