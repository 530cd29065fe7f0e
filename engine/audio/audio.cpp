/*
 * Streams a Mixer's mono output to the speaker through a single OpenAL source. Audio passes its
 * calls to the mixer when live and otherwise does nothing or returns empty handles, so callers
 * need not care whether a device opened. With a device, update() has to run regularly: it takes
 * back the blocks already played, renders new ones and queues them. In loopback there is a mixer
 * but no device, and the caller pulls samples with render() instead.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

// The stream: kQueued blocks of kBlockSamples ahead of the speaker, about
// 70 ms, enough to ride over a slow frame.
constexpr int kBlockSamples = 512;
// Six blocks hold 3072 samples, 69.7 ms at 44100 Hz. A longer queue survives slower frames but
// delays each new sound by as much.
constexpr int kQueued = 6;

using PauseFn = void (*)(ALCdevice*);

}  // namespace

// Owns the OpenAL device, context, source and buffers, and releases whatever part of them was made
// if start() fails.
struct Audio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint source = 0;
  std::array<ALuint, kQueued> buffers{};
  // A stack of the buffers not queued on the source; only the first `spares` entries count.
  std::array<ALuint, kQueued> spare{};
  int spares = 0;
  // Both stay null without the pause extension or a lookup, so suspend() tests them before each
  // call.
  PauseFn pause = nullptr;
  PauseFn resume = nullptr;
  std::array<float, kBlockSamples> mix{};
  std::array<std::int16_t, kBlockSamples> pcm{};

  ~Device() {
    if (context) {
      alcMakeContextCurrent(context);
      if (source) {
        alSourceStop(source);
        alDeleteSources(1, &source);
      }
      // The source goes first, because OpenAL refuses to delete a buffer still queued on one.
      // Names left at 0 by a failed start are ignored.
      alDeleteBuffers(kQueued, buffers.data());
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    // OpenAL Soft complains at exit about a device left open.
    if (device) alcCloseDevice(device);
  }

  bool start(std::string& error, AlcProcLookup lookup) {
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
      error = "OpenAL cannot start on the audio device: the game runs silent";
      return false;
    }
    alGenSources(1, &source);
    alGenBuffers(kQueued, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
      error = "OpenAL cannot make its stream: the game runs silent";
      return false;
    }
    // Every buffer starts out spare, so the first feed() fills the whole queue.
    spare = buffers;
    spares = kQueued;
    // With a listener-relative source and no distance model, the stream's loudness does not depend
    // on any position.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alDistanceModel(AL_NONE);
    if (lookup && alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
      pause = reinterpret_cast<PauseFn>(lookup(device, "alcDevicePauseSOFT"));
      resume = reinterpret_cast<PauseFn>(lookup(device, "alcDeviceResumeSOFT"));
    }
    return true;
  }

  void feed(Mixer& mixer) {
    // OpenAL calls act on whichever context is current, so ours is selected before touching the
    // source.
    alcMakeContextCurrent(context);
    ALint done = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &done);
    // The bound on spares keeps the returned names inside the array.
    for (; done > 0 && spares < kQueued; --done) alSourceUnqueueBuffers(source, 1, &spare[spares++]);
    while (spares > 0) {
      mixer.render(mix);
      // Clamping comes before scaling, since a loud mix can pass full scale and would not fit 16
      // bits: 1.5 becomes 1.0, then 32767.
      std::transform(mix.begin(), mix.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      });
      const ALuint buffer = spare[--spares];
      // OpenAL copies the samples, so pcm can be reused for the next block at once.
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(sizeof(pcm)), mixer.sampleRate());
      alSourceQueueBuffers(source, 1, &buffer);
    }
    // A frame slower than the queue lets it run dry: start it again.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Also starts the stream on the first feed, when the source has not played yet.
    if (state != AL_PLAYING) alSourcePlay(source);
  }
};

Audio::Audio() = default;
Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::silent() { return std::unique_ptr<Audio>(new Audio()); }

// Returns an object even on failure, with the reason in error. The device is handed over only
// after a successful start; on an early return it is destroyed here.
std::unique_ptr<Audio> Audio::open(std::string& error, AlcProcLookup lookup) {
  auto audio = silent();
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (!device->device) {
    error = "no audio device: the game runs silent";
    return audio;
  }
  if (!device->start(error, lookup)) return audio;
  ALCint rate = kAudioSampleRate;
  // rate holds the default beforehand, so a query that writes nothing still leaves a usable value.
  // The mixer then runs at the device's own rate.
  alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
  audio->mixer_ = std::make_unique<Mixer>(rate > 0 ? rate : kAudioSampleRate);
  audio->device_ = std::move(device);
  return audio;
}

std::unique_ptr<Audio> Audio::openLoopback(int sampleRate, std::string&) {
  auto audio = silent();
  audio->mixer_ = std::make_unique<Mixer>(sampleRate);
  return audio;
}

SoundId Audio::addSound(std::span<const float> samples) { return live() ? mixer_->addSound(samples) : SoundId{}; }

Voice Audio::play(SoundId sound, PlayOptions options) { return live() ? mixer_->play(sound, options) : Voice{}; }

void Audio::stop(Voice voice) {
  if (live()) mixer_->stop(voice);
}

void Audio::setGain(Voice voice, float gain) {
  if (live()) mixer_->setGain(voice, gain);
}

void Audio::setPitch(Voice voice, float pitch) {
  if (live()) mixer_->setPitch(voice, pitch);
}

bool Audio::playing(Voice voice) const { return live() && mixer_->playing(voice); }

void Audio::setMasterGain(float gain, float seconds) {
  // Kept even when silent; a negative gain becomes 0.
  masterGain_ = std::max(0.0f, gain);
  if (live()) mixer_->setMasterGain(masterGain_, seconds);
}

void Audio::setBusGain(Bus bus, float gain, float seconds) {
  if (live()) mixer_->setBusGain(bus, gain, seconds);
}

void Audio::setPaused(bool paused) {
  paused_ = paused;
  if (live()) mixer_->setPaused(paused);
}

// Repeated calls with the same value do nothing. Resuming reverses the order of suspending: the
// device wakes before the source plays on from where it paused.
void Audio::suspend(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (!device_) return;
  Device& d = *device_;
  alcMakeContextCurrent(d.context);
  if (suspended) {
    alSourcePause(d.source);
    if (d.pause) d.pause(d.device);
  } else {
    if (d.resume) d.resume(d.device);
    alSourcePlay(d.source);
  }
}

void Audio::update() {
  // Feeding must stop while suspended, because feed() restarts any source that is not playing and
  // would undo the pause.
  if (device_ && !suspended_) device_->feed(*mixer_);
}

void Audio::render(std::span<float> out) {
  // Only loopback may pull here: with a device, feed() consumes the mixer, and samples taken here
  // would be lost to the speaker.
  if (loopback()) {
    mixer_->render(out);
  } else {
    std::fill(out.begin(), out.end(), 0.0f);
  }
}

}  // namespace eng
