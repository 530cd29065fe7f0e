/*
 * Plays sounds through a fixed set of OpenAL sources, or mixes them into memory through a loopback
 * device. The factories begin with a silent object and hand back a live one only after start() has
 * made the context and every source. Sounds become buffers named by their position in buffers_;
 * play() takes a source from freeVoice() and returns its index with a generation, which slot()
 * checks before a later call may touch that source. Code that issues OpenAL calls first makes this
 * object's context current, since OpenAL acts on whichever context is current.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

namespace {

// ALC_SOFT_loopback and ALC_SOFT_pause_device, reached through
// alcGetProcAddress: the values are the extensions' own, written here
// because the browser's OpenAL ships no alext.h.
constexpr ALCint kFormatChannels = 0x1990;
constexpr ALCint kFormatType = 0x1991;
constexpr ALCint kMono = 0x1500;
constexpr ALCint kFloat = 0x1406;
using LoopbackOpenFn = ALCdevice* (*)(const ALCchar*);
using FormatSupportedFn = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
using PauseFn = void (*)(ALCdevice*);

#ifdef __EMSCRIPTEN__
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice*);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice*);
#endif

void* procAddress([[maybe_unused]] ALCdevice* device, const char* name) {
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL has no loopback; its pause functions are reached
  // directly, which keeps alcGetProcAddress's table of every OpenAL entry
  // (microphone capture included) out of the page.
  const std::string_view wanted(name);
  // Any other name gives null, which the callers of entry() read as a function that is not
  // available.
  if (wanted == "alcDevicePauseSOFT") return reinterpret_cast<void*>(&emscripten_alcDevicePauseSOFT);
  if (wanted == "alcDeviceResumeSOFT") return reinterpret_cast<void*>(&emscripten_alcDeviceResumeSOFT);
  return nullptr;
#else
  return alcGetProcAddress(device, name);
#endif
}

// Null means the extension or its function is absent, so callers test the pointer before use. A
// null device asks about extensions that exist before any device is open, as opening a loopback
// device needs.
template <class Fn>
Fn entry(ALCdevice* device, const char* extension, const char* name) {
  if (!alcIsExtensionPresent(device, extension)) return nullptr;
  return reinterpret_cast<Fn>(procAddress(device, name));
}

ALCcontext* ctx(void* context) { return static_cast<ALCcontext*>(context); }

}  // namespace

struct Audio::Device {
  ALCdevice* device = nullptr;
  RenderFn render = nullptr;
  PauseFn pause = nullptr;
  PauseFn resume = nullptr;
};

Audio::Audio() : device_(std::make_unique<Device>()) {}

// make_unique cannot reach the private constructor, hence the plain new.
std::unique_ptr<Audio> Audio::silent() { return std::unique_ptr<Audio>(new Audio()); }

std::unique_ptr<Audio> Audio::open(std::string& error) {
  auto audio = silent();
  audio->device_->device = alcOpenDevice(nullptr);
  if (!audio->device_->device) {
    error = "no audio device: the game runs silent";
    return audio;
  }
  // A failed start() may leave context_ set, and live() looks only at that. Returning a fresh
  // silent object avoids this, and destroying the half-started one releases its sources, context
  // and device.
  if (!audio->start(error)) return silent();
  return audio;
}

std::unique_ptr<Audio> Audio::openLoopback(int sampleRate, std::string& error) {
  auto audio = silent();
  Device& d = *audio->device_;
  const auto openLoop = entry<LoopbackOpenFn>(nullptr, "ALC_SOFT_loopback", "alcLoopbackOpenDeviceSOFT");
  if (openLoop) d.device = openLoop(nullptr);
  const auto supported = entry<FormatSupportedFn>(d.device, "ALC_SOFT_loopback", "alcIsRenderFormatSupportedSOFT");
  d.render = entry<RenderFn>(d.device, "ALC_SOFT_loopback", "alcRenderSamplesSOFT");
  // The order matters: the device and both pointers are tested before supported is called through.
  // A null device from a failed open also ends here.
  if (!d.device || !supported || !d.render || !supported(d.device, sampleRate, kMono, kFloat)) {
    error = "OpenAL has no loopback device here: nothing can be recorded";
    return silent();
  }
  audio->loopback_ = true;
  // The context must mix in the very format render() expects: one float per sample at the caller's
  // rate. The list ends with 0.
  const ALCint attributes[] = {kFormatChannels, kMono, kFormatType, kFloat, ALC_FREQUENCY, sampleRate, 0};
  audio->context_ = alcCreateContext(d.device, attributes);
  if (!audio->start(error)) return silent();
  return audio;
}

bool Audio::start(std::string& error) {
  Device& d = *device_;
  // A loopback context already exists here with its own attributes; an ordinary device gets the
  // defaults.
  if (!context_) context_ = alcCreateContext(d.device, nullptr);
  if (!context_ || !alcMakeContextCurrent(ctx(context_))) {
    error = "OpenAL cannot start on the audio device: the game runs silent";
    return false;
  }
  d.pause = entry<PauseFn>(d.device, "ALC_SOFT_pause_device", "alcDevicePauseSOFT");
  d.resume = entry<PauseFn>(d.device, "ALC_SOFT_pause_device", "alcDeviceResumeSOFT");
  // Every sound is heard as it was made: no distance, no direction.
  alDistanceModel(AL_NONE);
  for (VoiceSlot& v : voices_) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      error = "OpenAL cannot make its voices: the game runs silent";
      return false;
    }
    // Stored only once creation succeeded, so after a failure halfway the destructor deletes just
    // the sources that were made; 0 marks a slot without one.
    v.source = source;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  return true;
}

Audio::~Audio() {
  if (context_) {
    alcMakeContextCurrent(ctx(context_));
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is released before it is destroyed, and the device closes last.
    for (VoiceSlot& v : voices_) {
      if (v.source) alDeleteSources(1, &v.source);
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
  }
  // OpenAL Soft complains at exit about a device left open.
  if (device_->device) alcCloseDevice(device_->device);
}

SoundId Audio::addSound(std::span<const float> samples) {
  if (!live() || samples.empty()) return {};
  alcMakeContextCurrent(ctx(context_));
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    // Clamping first keeps loud input from overflowing 16 bits: 1.5 becomes 32767, -1 becomes
    // -32767 and 0.5 becomes 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               kAudioSampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return {};
  }
  // Buffers are only appended until the destructor runs, so an id handed out earlier keeps naming
  // the same sound.
  buffers_.push_back(buffer);
  return {static_cast<int>(buffers_.size()) - 1};
}

// Turns a handle into its slot, or null when silent, out of range or stale. A default Voice has
// index -1 and fails the range test; after play() or stop() raises the generation, older handles
// no longer match.
Audio::VoiceSlot* Audio::slot(Voice voice) {
  if (!live() || voice.index < 0 || voice.index >= kVoices) return nullptr;
  VoiceSlot& v = voices_[voice.index];
  return v.generation == voice.generation ? &v : nullptr;
}

const Audio::VoiceSlot* Audio::slot(Voice voice) const { return const_cast<Audio*>(this)->slot(voice); }

// Expects the context to be current. Returns the first source neither playing nor paused; failing
// that, it stops the non-looping voice with the smallest start number. With busy voices started 7,
// 3 (looping) and 5, it takes 5. If all are looping it returns -1 and play() gives up.
int Audio::freeVoice() {
  int oldest = -1;
  for (int i = 0; i < kVoices; ++i) {
    const VoiceSlot& v = voices_[i];
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return i;
    if (!v.looping && (oldest < 0 || v.started < voices_[oldest].started)) oldest = i;
  }
  if (oldest >= 0) alSourceStop(voices_[oldest].source);
  return oldest;
}

Voice Audio::play(SoundId sound, PlayOptions options) {
  if (!live() || sound.index < 0 || sound.index >= static_cast<int>(buffers_.size())) return {};
  alcMakeContextCurrent(ctx(context_));
  const int index = freeVoice();
  if (index < 0) return {};
  VoiceSlot& v = voices_[index];
  // Raised before the handle is made, so whoever held this slot before loses control of it and
  // cannot stop or fade the new sound.
  ++v.generation;
  v.started = ++plays_;
  v.looping = options.loop;
  v.throughPause = options.throughPause;
  v.held = false;
  // A source accepts a new buffer only while it is not playing or paused, which freeVoice() has
  // ensured.
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffers_[sound.index]));
  alSourcef(v.source, AL_GAIN, std::max(0.0f, options.gain));
  // The limits are three octaves down and three up; setPitch() uses the same ones.
  alSourcef(v.source, AL_PITCH, std::clamp(options.pitch, 0.125f, 8.0f));
  alSourcei(v.source, AL_LOOPING, options.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(v.source);
  return {index, v.generation};
}

void Audio::stop(Voice voice) {
  if (VoiceSlot* v = slot(voice)) {
    alcMakeContextCurrent(ctx(context_));
    alSourceStop(v->source);
    v->held = false;
    // Makes the handle stale at once, so a second stop() or a late setGain() does nothing.
    ++v->generation;
  }
}

void Audio::setGain(Voice voice, float gain) {
  if (VoiceSlot* v = slot(voice)) {
    alcMakeContextCurrent(ctx(context_));
    alSourcef(v->source, AL_GAIN, std::max(0.0f, gain));
  }
}

void Audio::setPitch(Voice voice, float pitch) {
  if (VoiceSlot* v = slot(voice)) {
    alcMakeContextCurrent(ctx(context_));
    alSourcef(v->source, AL_PITCH, std::clamp(pitch, 0.125f, 8.0f));
  }
}

bool Audio::playing(Voice voice) const {
  const VoiceSlot* v = slot(voice);
  if (!v) return false;
  alcMakeContextCurrent(ctx(context_));
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void Audio::setMasterGain(float gain) {
  // Kept even when silent, so masterGain() still reports what was asked.
  masterGain_ = std::max(0.0f, gain);
  if (!live()) return;
  alcMakeContextCurrent(ctx(context_));
  alListenerf(AL_GAIN, masterGain_);
}

void Audio::setPaused(bool paused) {
  // Repeating the current state does nothing, so voices started during a pause are not caught by a
  // second setPaused(true).
  if (paused == paused_) return;
  paused_ = paused;
  if (!live()) return;
  alcMakeContextCurrent(ctx(context_));
  for (VoiceSlot& v : voices_) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING && !v.throughPause) {
      alSourcePause(v.source);
      v.held = true;
    } else if (!paused && v.held) {
      // Only voices this function paused are resumed, and only if still paused; starting a stopped
      // source would replay it from the beginning.
      if (state == AL_PAUSED) alSourcePlay(v.source);
      v.held = false;
    }
  }
}

void Audio::suspend(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  const Device& d = *device_;
  // Both functions are required, so a device is never paused without a way to resume it. The flag
  // above changes either way.
  if (!live() || !d.pause || !d.resume) return;
  (suspended ? d.pause : d.resume)(d.device);
}

void Audio::render(std::span<float> out) {
  if (live() && loopback_ && !out.empty()) {
    // The count is in sample frames, which equals the number of floats because the mix is mono.
    device_->render(device_->device, out.data(), static_cast<ALCsizei>(out.size()));
  } else {
    std::fill(out.begin(), out.end(), 0.0f);
  }
}

}  // namespace eng
