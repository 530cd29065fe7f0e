#include "game/sound/soundBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/ads.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace {

// Set by measuring whole levels: about -16 LUFS on the mono mix, the
// limiter only catching the rare pile-up.
constexpr float kMasterGain = 1.47f;
constexpr float kMusicGain = 1.1f;
constexpr float kDuckGain = 0.5f;  // -6 dB
constexpr float kPi = 3.1415927f;
// About 2 ms of synthesis a frame on a desktop: a tune takes 15-25 frames.
constexpr std::size_t kTuneSamplesAFrame = 200000;
constexpr double kRepeatSeconds = 0.04;

constexpr std::array<eng::SustainDesc, kLoopCount> kLoopLevels{{
    {.gain = 1.0f, .fadeIn = 0.15f, .fadeOut = 0.3f},  // whoosh, over everything while she flies
    {.gain = 0.7f, .fadeIn = 0.1f, .fadeOut = 0.25f},  // tower hair
    {.gain = 1.0f, .fadeIn = 0.6f, .fadeOut = 0.8f, .bus = eng::Bus::Music},
    {.gain = 1.0f, .fadeIn = 0.6f, .fadeOut = 0.8f, .bus = eng::Bus::Music},
    {.gain = 1.0f, .fadeIn = 0.6f, .fadeOut = 0.8f, .bus = eng::Bus::Music},
    {.gain = 0.8f, .fadeIn = 1.0f, .fadeOut = 0.8f, .bus = eng::Bus::Music},
}};

bool runIsOn() {
  return global::gameStatus() == status::play || global::gameStatus() == status::towerprepare ||
         global::gameStatus() == status::tower;
}

bool ducksMusic(Sound sound) { return sound == Sound::Win || sound == Sound::Fail; }

float volume(const eng::SettingsStore* store, const char* key) {
  return store ? static_cast<float>(std::clamp(store->get(key, 100), 0, 100)) / 100.0f : 1.0f;
}

}  // namespace

void soundBoard::awake() {
  audio_ = scene().system<eng::Audio>();
  if (!audio_ || !audio_->live()) {
    audio_ = nullptr;
    return;
  }
  for (int i = 0; i < kSoundCount; ++i) {
    const std::vector<float> samples = makeSound(static_cast<Sound>(i));
    sounds_[i] = audio_->addSound(samples);
    seconds_[i] = static_cast<float>(samples.size()) / eng::kAudioSampleRate;
  }
  for (const Loop loop : {Loop::Whoosh, Loop::TowerGrow}) prepare(loop);
  scene().setSystem<soundBoard>(this);
  if (auto* ui = scene().system<eng::UiSystem>()) {
    ui->onActivate.addListener([self = eng::Ref<soundBoard>(this)] {
      if (soundBoard* board = self.get()) board->play(Sound::Click);
    });
  }
  followSwitch(0.0f);  // a game that starts muted is silent from its first sample
}

void soundBoard::onDestroy() {
  for (eng::SustainedSound& loop : loops_) loop.stop();
  if (scene().system<soundBoard>() == this) scene().setSystem<soundBoard>(nullptr);
}

void soundBoard::play(Sound sound) {
  if (!audio_ || muted_ || (held_ && sound != Sound::Click)) return;
  // The same sound twice at once (two coins in one frame) is one sound, louder than it should be.
  double& last = lastPlayed_[static_cast<int>(sound)];
  const double now = time().unscaledTime;
  if (last >= 0.0 && now - last < kRepeatSeconds) return;
  last = now;
  eng::PlayOptions options = variety_.next(sound, time().time);
  options.throughPause = sound == Sound::Click;
  audio_->play(sounds_[static_cast<int>(sound)], options);
  if (ducksMusic(sound)) duckUntil_ = std::max(duckUntil_, now + seconds_[static_cast<int>(sound)]);
}

void soundBoard::hold(Loop loop) {
  if (!audio_) return;
  if (loop == Loop::TowerGrow && global::gameStatus() == status::win) return;
  loops_[static_cast<int>(loop)].hold();
}

// Muting keeps every voice going, unheard, so nothing restarts when the
// sound comes back.
void soundBoard::followSwitch(float fadeSeconds) {
  const auto* store = scene().system<eng::SettingsStore>();
  muted_ = store && store->get("SoundActive", 1) == 0;
  audio_->setMasterGain(muted_ ? 0.0f : kMasterGain, fadeSeconds);
  audio_->setBusGain(eng::Bus::Effects, volume(store, "effectsVolume"));
}

// The flight and the chair ride are read off the runner: no hook needed.
void soundBoard::followRunner() {
  const player* p = player::Instance();
  if (!p) return;
  if (p->playerState == state::twist) hold(Loop::Whoosh);
  const bool riding = p->playerState == state::chairride;
  // The sway turns where sin(chairTime / 2) peaks: chairTime pi and 3 pi.
  if (riding && riding_) {
    const float from = lastChairTime_;
    const float to = p->chairTime >= from ? p->chairTime : p->chairTime + 4.0f * kPi;
    for (const float turn : {kPi, 3.0f * kPi, 5.0f * kPi}) {
      if (from < turn && to >= turn) play(Sound::ChairSway);
    }
  }
  riding_ = riding;
  lastChairTime_ = p->chairTime;
}

void soundBoard::prepare(Loop loop) {
  const int i = static_cast<int>(loop);
  loops_[i] = eng::SustainedSound(*audio_, audio_->addSound(makeLoop(loop)), kLoopLevels[i]);
  prepared_[i] = true;
}

// The tunes take longest to make, so they are made while the game runs, a
// few milliseconds' worth a frame from the second frame on, the one wanted
// now first. A tune not made yet is simply not heard.
void soundBoard::prepareTunes(Loop wanted) {
  if (!firstFramePassed_) {
    firstFramePassed_ = true;
    return;
  }
  if (!making_) {
    auto missing = static_cast<Loop>(kLoopCount);
    for (int i = kLoopCount - 1; i >= 0; --i) {
      if (isMusic(static_cast<Loop>(i)) && !prepared_[i]) missing = static_cast<Loop>(i);
    }
    if (!prepared_[static_cast<int>(wanted)]) missing = wanted;
    if (missing == static_cast<Loop>(kLoopCount)) return;
    making_.emplace(startMusic(missing));
    makingLoop_ = missing;
  }
  if (!making_->step(kTuneSamplesAFrame)) return;
  const int i = static_cast<int>(makingLoop_);
  loops_[i] = eng::SustainedSound(*audio_, audio_->addSound(making_->take()), kLoopLevels[i]);
  prepared_[i] = true;
  making_.reset();
}

void soundBoard::followMusic() {
  const Loop tune = runIsOn() ? musicOfLevel(global::loopLevel()) : Loop::MusicMenu;
  prepareTunes(tune);
  hold(tune);
  const auto* store = scene().system<eng::SettingsStore>();
  const bool ducked = time().unscaledTime < duckUntil_;
  // Down quickly under the jingle, back up gently after it.
  audio_->setBusGain(eng::Bus::Music, volume(store, "musicVolume") * kMusicGain * (ducked ? kDuckGain : 1.0f),
                     ducked ? 0.05f : 0.5f);
}

void soundBoard::lateUpdate() {
  if (!audio_) return;
  followSwitch(eng::Mixer::kFadeSeconds);
  const auto* ads = scene().system<eng::Ads>();
  held_ = time().timeScale == 0.0f || (ads && (ads->interstitialOpen() || ads->rewardedOpen()));
  audio_->setPaused(held_);
  followMusic();
  followRunner();
  // Fades run on the unscaled clock, so a pause does not freeze one midway.
  for (eng::SustainedSound& loop : loops_) loop.update(time().unscaledDeltaTime);
  audio_->update();
}

void playSound(eng::Scene& scene, Sound sound) {
  if (soundBoard* board = scene.system<soundBoard>()) board->play(sound);
}

void holdSound(eng::Scene& scene, Loop loop) {
  if (soundBoard* board = scene.system<soundBoard>()) board->hold(loop);
}
