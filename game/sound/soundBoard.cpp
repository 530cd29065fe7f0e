#include "game/sound/soundBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace {

constexpr float kMasterGain = 1.0f;
// A growth step within this long of the last one is the next step of the same gate.
constexpr double kSameGateSeconds = 0.35;
// The major pentatonic, in semitones: each step in a gate goes one note up.
constexpr std::array<int, 10> kGrowScale{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr float kPi = 3.1415927f;
constexpr double kRepeatSeconds = 0.04;

constexpr std::array<eng::SustainDesc, kLoopCount> kLoopLevels{{
    {.gain = 0.6f, .fadeIn = 0.15f, .fadeOut = 0.3f},  // whoosh
    {.gain = 0.7f, .fadeIn = 0.1f, .fadeOut = 0.25f},  // tower hair
    {.gain = 0.45f, .fadeIn = 0.6f, .fadeOut = 0.8f},  // music, under the effects
}};

bool runIsOn() {
  return global::gameStatus() == status::play || global::gameStatus() == status::towerprepare ||
         global::gameStatus() == status::tower;
}

}  // namespace

void soundBoard::awake() {
  audio_ = scene().system<eng::Audio>();
  if (!audio_ || !audio_->live()) {
    audio_ = nullptr;
    return;
  }
  for (int i = 0; i < kSoundCount; ++i) sounds_[i] = audio_->addSound(makeSound(static_cast<Sound>(i)));
  for (int i = 0; i < kLoopCount; ++i) {
    loops_[i] = eng::SustainedSound(*audio_, audio_->addSound(makeLoop(static_cast<Loop>(i))), kLoopLevels[i]);
  }
  scene().setSystem<soundBoard>(this);
  if (auto* ui = scene().system<eng::UiSystem>()) {
    ui->onActivate.addListener([self = eng::Ref<soundBoard>(this)] {
      if (soundBoard* board = self.get()) board->play(Sound::Click);
    });
  }
  followSwitch();
}

void soundBoard::onDestroy() {
  for (eng::SustainedSound& loop : loops_) loop.stop();
  if (scene().system<soundBoard>() == this) scene().setSystem<soundBoard>(nullptr);
}

void soundBoard::play(Sound sound) {
  if (!audio_ || muted_) return;
  // The same sound twice at once (two coins in one frame) is one sound, louder than it should be.
  double& last = lastPlayed_[static_cast<int>(sound)];
  const double now = time().unscaledTime;
  if (last >= 0.0 && now - last < kRepeatSeconds) return;
  last = now;
  const float pitch = sound == Sound::Grow ? growPitch() : 1.0f;
  audio_->play(sounds_[static_cast<int>(sound)], {.pitch = pitch, .throughPause = sound == Sound::Click});
}

void soundBoard::hold(Loop loop) {
  if (!audio_ || muted_) return;
  if (loop == Loop::TowerGrow && global::gameStatus() == status::win) return;
  loops_[static_cast<int>(loop)].hold();
}

float soundBoard::growPitch() {
  const double now = time().time;
  growStep_ = lastGrow_ >= 0.0 && now - lastGrow_ <= kSameGateSeconds ? growStep_ + 1 : 0;
  lastGrow_ = now;
  const int semitones = kGrowScale[std::min<std::size_t>(growStep_, kGrowScale.size() - 1)];
  return std::exp2(static_cast<float>(semitones) / 12.0f);
}

void soundBoard::followSwitch() {
  const auto* store = scene().system<eng::SettingsStore>();
  const bool muted = store && store->get("SoundActive", 1) == 0;
  if (muted == muted_ && audio_->masterGain() == (muted ? 0.0f : kMasterGain)) return;
  muted_ = muted;
  audio_->setMasterGain(muted ? 0.0f : kMasterGain);
  if (muted) {
    for (eng::SustainedSound& loop : loops_) loop.stop();
  }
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

void soundBoard::lateUpdate() {
  if (!audio_) return;
  followSwitch();
  audio_->setPaused(time().timeScale == 0.0f);
  if (runIsOn()) hold(Loop::Music);
  followRunner();
  // Fades run on the unscaled clock, so a pause does not freeze one midway.
  for (eng::SustainedSound& loop : loops_) loop.update(time().unscaledDeltaTime);
}

void playSound(eng::Scene& scene, Sound sound) {
  if (soundBoard* board = scene.system<soundBoard>()) board->play(sound);
}

void holdSound(eng::Scene& scene, Loop loop) {
  if (soundBoard* board = scene.system<soundBoard>()) board->hold(loop);
}
