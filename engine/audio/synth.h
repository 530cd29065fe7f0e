// Synth: sounds made from a few numbers instead of sample files.
//
// A sound is a handful of Tone layers, each a wave (or band-passed noise)
// with a pitch glide, vibrato and tremolo, shaped by an envelope that always
// starts and ends at zero, so no sound clicks. Square, saw and triangle
// waves are band-limited (PolyBLEP) so high notes do not alias. Noise is seeded per
// layer: a sound is the same on every start and every machine. Everything
// is rendered once, at start-up, at kAudioSampleRate, mono.
//
//     const eng::Tone coin[] = {
//         {.wave = eng::Wave::Square, .hz = 988, .length = 0.08f, .gain = 0.3f},
//         {.wave = eng::Wave::Square, .hz = 1319, .start = 0.07f, .length = 0.3f, .decay = 8, .gain = 0.3f}};
//     std::vector<float> samples = eng::synthesize(coin);
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  float hz = 440.0f;       // start pitch; for noise, the centre of its band
  float toHz = 0.0f;       // end pitch, reached by an exponential glide; 0 keeps hz
  float start = 0.0f;      // seconds into the sound
  float length = 0.1f;     // seconds, release included
  float attack = 0.004f;   // seconds from silence to full
  float decay = 0.0f;      // exponential fall per second after the attack; 0 holds
  float release = 0.02f;   // seconds of fade before the end
  float gain = 0.5f;
  float vibratoHz = 0.0f;  // pitch wobble ...
  float vibrato = 0.0f;    // ... of this many semitones
  float tremoloHz = 0.0f;  // loudness wobble ...
  float tremolo = 0.0f;    // ... of this depth (0..1)
  float bandQ = 1.0f;      // noise: the band's sharpness
  float lowpassHz = 0.0f;  // softens the layer above this frequency; 0 leaves it
  float pulseWidth = 0.5f; // square: share of the cycle up
};

// The layers mixed into one buffer as long as the last layer's end.
std::vector<float> synthesize(std::span<const Tone> layers);
// Adds one layer into `out`, starting `offset` samples in (clipped to `out`).
void mixTone(const Tone& tone, std::span<float> out, std::size_t offset = 0, std::uint32_t seed = 1);
// Makes a buffer loop without a seam: its last `crossfade` seconds are
// faded into its start, and then cut off.
void makeSeamless(std::vector<float>& samples, float crossfadeSeconds);
// Scales `samples` so the loudest one reaches `peak` (silence stays silent).
void normalizePeak(std::vector<float>& samples, float peak);
// Equal-tempered pitch of a MIDI note number (69 is A 440 Hz).
float noteHz(float midiNote);

}  // namespace eng
