#include "game/autopilot/proven_level.h"

#include "game/content/level_generator.h"

namespace {
constexpr int kAttempts = 12;
constexpr double kShortest = 30.0;  // seconds from the tap to the win
constexpr double kLongest = 60.0;
}  // namespace

std::optional<ProvenLevel> provenLevel(int number, const PieceRegistry& registry, std::string& error) {
  const std::string name = "generated level " + std::to_string(number);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    ProvenLevel p;
    p.attempt = attempt;
    p.json = levelgen::generate(number, attempt);
    auto data = parseLevel(p.json.dump(), name, registry, error);
    if (!data) return std::nullopt;  // the generator wrote something the loader refuses: a bug, said as such
    p.data = std::move(*data);
    p.autopilot = pilot::playLevel(p.data, pilot::Player::Autopilot);
    const bool won = p.autopilot.outcome == pilot::Outcome::Win && p.autopilot.toWin >= kShortest &&
                     p.autopilot.toWin <= kLongest;
    if (!won) continue;
    p.hold = pilot::playLevel(p.data, pilot::Player::HoldMiddle);
    if (p.hold.outcome != pilot::Outcome::Win) return p;
  }
  error = name + ": no attempt of " + std::to_string(kAttempts) + " passed the autopilot's trial";
  return std::nullopt;
}
