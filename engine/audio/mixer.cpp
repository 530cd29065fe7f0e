/*
 * Plays voices from a fixed array of slots: starting one claims a slot and hands back its index
 * with a generation number, and rendering advances the occupied slots, adds them into their bus's
 * scratch buffer, then applies bus gain, master gain and the limiter. Stopping and pausing set
 * flags and aim a ramp, which moves only while rendering runs. A slot is free when its sound is
 * -1. A handle whose generation no longer matches its slot finds nothing, so late calls on it do
 * nothing.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Mixer::Ramp::to(float goal, int samples) {
  target = goal;
  left = std::max(0, samples);
  if (left == 0) {
    value = goal;
    step = 0.0f;
  } else {
    // Starts from the current value, so a new goal in the middle of a ramp bends the line without
    // a jump.
    step = (goal - value) / static_cast<float>(left);
  }
}

float Mixer::Ramp::next() {
  if (left > 0) {
    value += step;
    // Lands exactly on the goal despite rounding in the steps; the tests for a level of exactly 0
    // in stop and mixVoice depend on it.
    if (--left == 0) value = target;
  }
  return value;
}

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate),
      fadeSamples_(std::max(1, static_cast<int>(kFadeSeconds * static_cast<float>(sampleRate)))),
      limiter_(sampleRate, kCeilingDb) {}

SoundId Mixer::addSound(std::span<const float> samples) {
  if (samples.empty()) return {};
  std::vector<float>& sound = sounds_.emplace_back(samples.size());
  std::transform(samples.begin(), samples.end(), sound.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  return {static_cast<int>(sounds_.size()) - 1};
}

Mixer::Slot* Mixer::slot(Voice voice) {
  if (voice.index < 0 || voice.index >= kSlots) return nullptr;
  Slot& s = slots_[voice.index];
  return s.sound >= 0 && !s.stopping && s.generation == voice.generation ? &s : nullptr;
}

const Mixer::Slot* Mixer::slot(Voice voice) const { return const_cast<Mixer*>(this)->slot(voice); }

void Mixer::fadeTo(Slot& s, float goal) { s.level.to(goal, fadeSamples_); }

int Mixer::freeSlot() {
  const auto active = [](const Slot& s) { return s.sound >= 0 && !s.stopping; };
  if (std::count_if(slots_.begin(), slots_.end(), active) >= kVoices) {
    Slot* oldest = nullptr;
    for (Slot& s : slots_) {
      if (active(s) && !s.looping && (!oldest || s.started < oldest->started)) oldest = &s;
    }
    // Only loops are playing, and they are not taken, so play returns a stale voice.
    if (!oldest) return -1;
    stop({static_cast<int>(oldest - slots_.data()), oldest->generation});
  }
  // At most 24 of the 32 slots are active by now, so at least 8 are free or stopping and one of
  // the two searches finds a slot.
  for (int i = 0; i < kSlots; ++i) {
    if (slots_[i].sound < 0) return i;
  }
  // Every spare slot still fading: the quietest fade gives way at once.
  int quietest = -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slots_[i].stopping && (quietest < 0 || slots_[i].level.value < slots_[quietest].level.value)) quietest = i;
  }
  return quietest;
}

Voice Mixer::play(SoundId sound, PlayOptions options) {
  if (sound.index < 0 || sound.index >= static_cast<int>(sounds_.size())) return {};
  const int index = freeSlot();
  if (index < 0) return {};
  Slot& s = slots_[index];
  // Read before the reset below, which would put the count back to 0 and let old handles match
  // again.
  const std::uint32_t generation = s.generation + 1;
  s = Slot{};
  s.sound = sound.index;
  // Source samples per output sample: pitch 2 into a 48000 Hz mix gives 2 * 44100 / 48000 =
  // 1.8375.
  s.rate = static_cast<double>(std::clamp(options.pitch, 0.125f, 8.0f)) * kAudioSampleRate / sampleRate_;
  s.wait = static_cast<int>(std::max(0.0f, options.delay) * static_cast<float>(sampleRate_));
  s.gain = std::max(0.0f, options.gain);
  s.level.to(s.gain, 0);  // effects start on their own envelope's zero
  s.generation = generation;
  s.started = ++plays_;
  s.bus = options.bus;
  s.looping = options.loop;
  s.throughPause = options.throughPause;
  return {index, generation};
}

void Mixer::stop(Voice voice) {
  if (Slot* s = slot(voice)) {
    s->stopping = true;
    // The caller's handle goes stale here, while the slot itself stays taken until the fade is
    // over.
    ++s->generation;
    if (s->held && s->level.value == 0.0f) {
      s->sound = -1;
    } else {
      fadeTo(*s, 0.0f);
    }
  }
}

void Mixer::setGain(Voice voice, float gain) {
  if (Slot* s = slot(voice)) {
    s->gain = std::max(0.0f, gain);
    // A held voice only remembers the new gain; setPaused(false) fades up to it.
    if (!s->held) fadeTo(*s, s->gain);
  }
}

void Mixer::setPitch(Voice voice, float pitch) {
  if (Slot* s = slot(voice)) s->rate = static_cast<double>(std::clamp(pitch, 0.125f, 8.0f)) * kAudioSampleRate / sampleRate_;
}

bool Mixer::playing(Voice voice) const { return slot(voice) != nullptr; }

namespace {

void move(Mixer::Ramp& r, float gain, float seconds, int sampleRate) {
  gain = std::max(0.0f, gain);
  // Asking again for the goal already set leaves a running ramp alone, so repeated calls do not
  // keep restarting it.
  if (r.target != gain) r.to(gain, static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)));
}

}  // namespace

void Mixer::setMasterGain(float gain, float seconds) { move(master_, gain, seconds, sampleRate_); }

void Mixer::setBusGain(Bus bus, float gain, float seconds) {
  move(buses_[static_cast<int>(bus)], gain, seconds, sampleRate_);
}

void Mixer::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (Slot& s : slots_) {
    if (s.sound < 0 || s.stopping) continue;
    // Only voices present at this moment are marked, so one played during the pause is not held
    // and sounds normally.
    if (paused && !s.throughPause) {
      s.held = true;
      fadeTo(s, 0.0f);
    } else if (!paused && s.held) {
      s.held = false;
      fadeTo(s, s.gain);
    }
  }
}

void Mixer::mixVoice(Slot& s, std::span<float> bus) {
  const std::vector<float>& data = sounds_[s.sound];
  const std::size_t size = data.size();
  for (float& out : bus) {
    if (s.held && s.level.left == 0 && s.level.value == 0.0f) return;  // held where it is
    // The level moves while a voice waits to start, so one stopped or
    // paused before its start never sounds.
    const float level = s.level.next();
    if (s.wait > 0) {
      --s.wait;
      continue;
    }
    const auto at = static_cast<std::size_t>(s.position);
    const float frac = static_cast<float>(s.position - static_cast<double>(at));
    const float a = data[at];
    // Past the last sample a loop blends towards its first one, a one-shot towards silence.
    const float b = at + 1 < size ? data[at + 1] : (s.looping ? data[0] : 0.0f);
    out += level * (a + (b - a) * frac);
    s.position += s.rate;
    if (s.position >= static_cast<double>(size)) {
      if (!s.looping) {
        s.sound = -1;
        return;
      }
      // A fast voice can pass the end of a tiny loop several times in one step: with 3 samples,
      // position 2 and rate 8 reach 10, which wraps to 1. The fraction is kept, so the pitch stays
      // true.
      s.position = std::fmod(s.position, static_cast<double>(size));
    }
  }
  if (s.stopping && s.level.left == 0 && s.level.value == 0.0f) s.sound = -1;
}

void Mixer::render(std::span<float> out) {
  for (std::size_t from = 0; from < out.size(); from += kBlock) {
    const std::size_t count = std::min(kBlock, out.size() - from);
    for (auto& bus : scratch_) std::fill(bus.begin(), bus.begin() + count, 0.0f);
    for (Slot& s : slots_) {
      if (s.sound >= 0) mixVoice(s, std::span<float>(scratch_[static_cast<int>(s.bus)]).first(count));
    }
    const std::span<float> block = out.subspan(from, count);
    for (std::size_t i = 0; i < count; ++i) {
      float sum = 0.0f;
      // Both bus ramps advance once per output sample, even when no voice uses the bus, so their
      // fades last as long as asked.
      for (int b = 0; b < kBusCount; ++b) sum += scratch_[b][i] * buses_[b].next();
      block[i] = sum * master_.next();
    }
    limiter_.process(block);
  }
}

}  // namespace eng
