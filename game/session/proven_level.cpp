/*
 * Tries the attempts of a generated level in order until one passes the rule, as a state machine
 * advanced by step(). A step that may do anything does the first thing due: drop an ended trial,
 * build the autopilot's, build the hold player's, or play frames and judge. Judging empties pilot_
 * and hold_ into ended_, and once that is empty the next attempt can start.
 */
#include "game/session/proven_level.h"

#include "game/content/levels/level_generator.h"
#include "game/session/level_rule.h"

namespace {
std::string levelName(int number) { return "generated level " + std::to_string(number); }
}  // namespace

bool generateAttempt(int number, int attempt, const PieceRegistry& registry, ProvenLevel& out, std::string& error) {
  // Clears the trial results of the attempt before; after a refusal, attempt and json stay set.
  out = ProvenLevel{};
  out.attempt = attempt;
  out.json = levelgen::generate(number, attempt);
  auto data = parseLevel(out.json.dump(), levelName(number), registry, error);
  if (!data) return false;
  out.data = std::move(*data);
  return true;
}

LevelProof::LevelProof(int number, const PieceRegistry& registry) : number_(number), registry_(registry) {}

LevelProof::~LevelProof() = default;

void LevelProof::startAttempt() {
  // attempt_ starts at -1, so attempts 0 to 11 are tried and the call that raises it to 12 gives
  // up.
  if (++attempt_ >= kProofAttempts) {
    error_ = levelName(number_) + ": no attempt of " + std::to_string(kProofAttempts) +
             " passed the autopilot's trial";
    done_ = true;
    return;
  }
  // The generator wrote something the loader refuses: a bug, said as such.
  if (!generateAttempt(number_, attempt_, registry_, candidate_, error_)) {
    done_ = true;
    return;
  }
  pilot_ = std::make_unique<pilot::Trial>(candidate_.data, pilot::Player::Autopilot);
}

pilot::Trial* LevelProof::quietTrial() const {
  if (done_ || !pilot_) return nullptr;
  if (pilot_->running()) return pilot_.get();
  // The hold trial counts only while the autopilot has not failed.
  if (pilot_->done() && !pilot::wonInTime(pilot_->result())) return nullptr;
  return hold_ && hold_->running() ? hold_.get() : nullptr;
}

bool LevelProof::hasQuietWork() const { return quietTrial() != nullptr; }

bool LevelProof::nextStepIsHeavy() const {
  if (done_) return false;
  if (!ended_.empty() || !pilot_ || !hold_) return true;
  const pilot::Trial& next = !pilot_->done() ? *pilot_ : *hold_;
  return !next.begun();
}

bool LevelProof::step(int frames, ProofWork work) {
  if (done_) return true;
  if (work == ProofWork::Quiet) {
    while (frames > 0) {
      pilot::Trial* trial = quietTrial();
      if (!trial) break;
      // The trial is running here, so at least one frame is played and the loop ends.
      frames -= trial->stepWhileRunning(frames);
    }
    // A run may have ended above, but judging it waits for a step that may do anything.
    return false;
  }
  // Tearing a trial down, building one: a step each.
  if (!ended_.empty()) {
    ended_.pop_back();
    // After a failed attempt passed_ is false, so the proof goes on with the next one.
    done_ = ended_.empty() && passed_;
    return done_;
  }
  if (!pilot_) {
    startAttempt();
    return done_;
  }
  if (!hold_) {
    hold_ = std::make_unique<pilot::Trial>(candidate_.data, pilot::Player::HoldMiddle);
    return false;
  }
  if (!pilot_->done()) {
    pilot_->step(frames);
  } else if (pilot::wonInTime(pilot_->result())) {
    hold_->step(frames);
  }
  judge();
  return done_;
}

void LevelProof::judge() {
  if (!pilot_->done()) return;
  candidate_.autopilot = pilot_->result();
  const bool won = pilot::wonInTime(candidate_.autopilot);
  // A win in time waits for the hold trial; a failed autopilot settles the attempt at once.
  if (won && !hold_->done()) return;
  if (won) candidate_.hold = hold_->result();
  // The next steps tear the trials down, then start the next attempt.
  ended_.push_back(std::move(pilot_));
  if (hold_) ended_.push_back(std::move(hold_));
  if (won && pilot::levelProblems(number_, candidate_.autopilot, candidate_.hold).empty()) {
    level_ = std::move(candidate_);
    passed_ = true;
  }
}

std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error) {
  LevelProof proof(number, registry);
  while (!proof.step(600)) {
  }
  if (!proof.level()) error = proof.error();
  return std::move(proof.level());
}
