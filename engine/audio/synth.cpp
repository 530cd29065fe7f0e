#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRate = static_cast<float>(kAudioSampleRate);

// The step correction of a band-limited edge at phase 0 (PolyBLEP).
float blep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float square(float phase, float step, float width) {
  const float shifted = phase + 1.0f - width - std::floor(phase + 1.0f - width);
  return (phase < width ? 1.0f : -1.0f) + blep(phase, step) - blep(shifted, step);
}

// White noise, the same sequence for the same seed.
struct Noise {
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A band-pass filter that stays stable while its centre glides
// (topology-preserving state-variable form).
struct BandPass {
  float ic1 = 0.0f, ic2 = 0.0f;
  float k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  void tune(float hz, float q) {
    const float g = std::tan(3.1415927f * std::min(hz, 0.45f * kRate) / kRate);
    k = 1.0f / std::max(q, 0.1f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float run(float in) {
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return v1 * k;  // unity gain at the centre
  }
};

// Attack ramp, exponential decay, release ramp: zero at both ends. The
// decay is kept as a running product, sample by sample.
struct Envelope {
  const Tone& t;
  float decayed = 1.0f;
  float fall = std::exp(-t.decay / kRate);
  float at(float seconds) {
    float e = t.attack > 0.0f ? std::min(1.0f, seconds / t.attack) : 1.0f;
    if (seconds > t.attack) decayed *= fall;
    e *= decayed;
    const float left = t.length - seconds;
    if (t.release > 0.0f && left < t.release) e *= std::max(0.0f, left / t.release);
    return e;
  }
};

// Filter coefficients follow a gliding pitch this often (samples).
constexpr std::size_t kRetune = 16;

}  // namespace

float noteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

void mixTone(const Tone& t, std::span<float> out, std::size_t offset, std::uint32_t seed) {
  const std::size_t count = static_cast<std::size_t>(std::max(0.0f, t.length) * kRate);
  const float toHz = t.toHz > 0.0f ? t.toHz : t.hz;
  // The glide as a factor a sample: exponential from hz to toHz.
  const float glide = count > 0 ? std::exp(std::log(toHz / t.hz) / static_cast<float>(count)) : 1.0f;
  const float lowpass = t.lowpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * t.lowpassHz / kRate) : 1.0f;
  Noise noise{seed * 2654435761u + 1u};
  BandPass band;
  Envelope envelope{t};
  float glided = t.hz;
  float phase = 0.0f;
  float triangle = -1.0f;
  float smooth = 0.0f;
  for (std::size_t i = 0; i < count && offset + i < out.size(); ++i, glided *= glide) {
    const float at = static_cast<float>(i) / kRate;
    float hz = glided;
    if (t.vibrato > 0.0f) hz *= std::exp2(t.vibrato * std::sin(kTwoPi * t.vibratoHz * at) / 12.0f);
    const float step = std::min(hz / kRate, 0.49f);
    float s = 0.0f;
    switch (t.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case Wave::Triangle:
        // The integral of a band-limited square, starting at its trough; a
        // leak of 1% a cycle keeps it centred through glides.
        triangle = (1.0f - 0.01f * step) * triangle + 4.0f * step * square(phase, step, 0.5f);
        s = triangle;
        break;
      case Wave::Saw: s = 2.0f * phase - 1.0f - blep(phase, step); break;
      // Centred (a narrow pulse would otherwise carry a DC offset of 2w - 1)
      // and scaled back into [-1, 1].
      case Wave::Square:
        s = (square(phase, step, t.pulseWidth) + 1.0f - 2.0f * t.pulseWidth) /
            (2.0f * std::max(t.pulseWidth, 1.0f - t.pulseWidth));
        break;
      case Wave::Noise:
        if (i % kRetune == 0) band.tune(hz, t.bandQ);
        s = band.run(noise.next());
        break;
    }
    phase += step;
    phase -= std::floor(phase);
    smooth += lowpass * (s - smooth);
    float level = t.gain * envelope.at(at);
    if (t.tremolo > 0.0f) level *= 1.0f - t.tremolo * 0.5f * (1.0f - std::cos(kTwoPi * t.tremoloHz * at));
    out[offset + i] += smooth * level;
  }
}

std::vector<float> synthesize(std::span<const Tone> layers) {
  float end = 0.0f;
  for (const Tone& t : layers) end = std::max(end, t.start + t.length);
  std::vector<float> out(static_cast<std::size_t>(end * kRate) + 1, 0.0f);
  std::uint32_t seed = 1;
  for (const Tone& t : layers) mixTone(t, out, static_cast<std::size_t>(t.start * kRate), seed++);
  return out;
}

void normalizePeak(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

void makeSeamless(std::vector<float>& samples, float crossfadeSeconds) {
  const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(crossfadeSeconds * kRate));
  if (fade == 0) return;
  const std::size_t keep = samples.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    // Equal-power fade: the tail hands over to the start without a dip.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    samples[i] = samples[i] * std::sin(1.5707964f * x) + samples[keep + i] * std::cos(1.5707964f * x);
  }
  samples.resize(keep);
}

}  // namespace eng
