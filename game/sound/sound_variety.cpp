#include "game/sound/sound_variety.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A growth step within this long of the last one is the next step of the same gate.
constexpr double kSameGateSeconds = 0.35;
// Coins closer together than this are one row.
constexpr double kCoinRowSeconds = 0.45;
// The major pentatonic, in semitones: each step goes one note up.
constexpr std::array<int, 10> kScale{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

bool varies(Sound sound) {
  return sound == Sound::Plus || sound == Sound::CubeBurst || sound == Sound::SectorBreak ||
         sound == Sound::RingBurst;
}

}  // namespace

float SoundVariety::Climb::next(double now, double gap) {
  step = last >= 0.0 && now - last <= gap ? step + 1 : 0;
  last = now;
  const int semitones = kScale[std::min<std::size_t>(step, kScale.size() - 1)];
  return std::exp2(static_cast<float>(semitones) / 12.0f);
}

float SoundVariety::random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

eng::PlayOptions SoundVariety::next(Sound sound, double now) {
  eng::PlayOptions o;
  if (sound == Sound::Grow) o.pitch = grow_.next(now, kSameGateSeconds);
  if (sound == Sound::Coin) o.pitch = coins_.next(now, kCoinRowSeconds);
  if (varies(sound)) {
    o.pitch = std::exp2(kSemitones * random() / 12.0f);
    o.delay = kLateSeconds * 0.5f * (1.0f + random());
  }
  return o;
}
