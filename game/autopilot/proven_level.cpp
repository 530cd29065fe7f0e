/*
 * Searches for a generated level that meets the trial rules, one candidate at a time. Each step
 * advances the running trial by a few frames: the autopilot plays first, and only a win within the
 * time bounds leads to a second trial of the same candidate with a held finger. State lives in the
 * object between steps, so a caller can spread the work out or, like provenLevel, loop to the end.
 */
#include "game/autopilot/proven_level.h"

#include "game/content/levels/level_generator.h"

namespace {
constexpr double kShortest = 30.0;  // seconds from the tap to the win
constexpr double kLongest = 60.0;

std::string levelName(int number) { return "generated level " + std::to_string(number); }
}  // namespace

LevelProof::LevelProof(int number, const PieceRegistry& registry) : number_(number), registry_(registry) {}

LevelProof::~LevelProof() = default;

void LevelProof::startAttempt() {
  trial_.reset();
  holding_ = false;
  // attempt_ starts at -1, so the first candidate is attempt 0 and the last, with kProofAttempts
  // at 12, is attempt 11.
  if (++attempt_ >= kProofAttempts) {
    error_ = levelName(number_) + ": no attempt of " + std::to_string(kProofAttempts) +
             " passed the autopilot's trial";
    done_ = true;
    return;
  }
  candidate_ = ProvenLevel{};
  candidate_.attempt = attempt_;
  candidate_.json = levelgen::generate(number_, attempt_);
  auto data = parseLevel(candidate_.json.dump(), levelName(number_), registry_, error_);
  if (!data) {  // the generator wrote something the loader refuses: a bug, said as such
    done_ = true;
    return;
  }
  candidate_.data = std::move(*data);
  trial_ = std::make_unique<pilot::Trial>(candidate_.data, pilot::Player::Autopilot);
}

bool LevelProof::step(int frames) {
  if (done_) return true;
  if (!trial_) startAttempt();
  // startAttempt can finish the proof without making a trial, so done_ must be tested before
  // trial_ is used.
  if (done_ || !trial_->step(frames)) return done_;
  const pilot::TrialResult& r = trial_->result();
  if (!holding_) {
    candidate_.autopilot = r;
    const bool won = r.outcome == pilot::Outcome::Win && r.toWin >= kShortest && r.toWin <= kLongest;
    if (!won) {
      // An empty trial_ with done_ still false makes the next step start a new attempt. A win in
      // 25 s ends here just as a loss does.
      trial_.reset();
      return false;
    }
    trial_ = std::make_unique<pilot::Trial>(candidate_.data, pilot::Player::HoldMiddle);
    holding_ = true;
    return false;
  }
  candidate_.hold = r;
  trial_.reset();
  if (r.outcome != pilot::Outcome::Win) {
    level_ = std::move(candidate_);
    done_ = true;
  }
  return done_;
}

std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error) {
  LevelProof proof(number, registry);
  while (!proof.step(600)) {
  }
  if (!proof.level()) error = proof.error();
  return std::move(proof.level());
}
