// Proven levels: a generated level is offered only once the autopilot has
// won it, in 30 to 60 s from the tap, and the player who holds a finger in
// the middle of the screen has not. Level N tries levelgen::generate(N, 0),
// then attempt 1, 2, ... until one passes, so the result is still the same
// for the same N.
//
// A trial is a whole game of its own in this process (pilot::playLevel), so
// call this when no other game is running (before bootstrap, or from a
// command such as --generate).
//
//     std::optional<ProvenLevel> p = provenLevel(20, registry, error);
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/autopilot/level_trial.h"
#include "game/content/level_loader.h"

struct ProvenLevel {
  nlohmann::json json;
  LevelData data;
  int attempt = 0;
  pilot::TrialResult autopilot, hold;
};

// Nullopt, with `error`, when no attempt of the first few passes.
std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error);
