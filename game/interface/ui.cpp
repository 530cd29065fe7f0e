/*
 * Drives the HUD and the end screens: labels, cover, place number, tutorials, points popup,
 * haptics and camera shakes. start() looks up the scene objects and sets off the repeating place
 * check; update() then moves the popup, turns the face and tells the renderer when the scene may
 * stay still. Delayed and repeating work goes through invoke() by name, so a pending end screen
 * can be cancelled when a new run begins. Win and lose each play a clip, report, pulse, sound and
 * ask for an interstitial.
 */
#include "game/interface/ui.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/haptic_pulse.h"
#include "game/core/object_refs.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/player/player.h"
#include "game/sound/soundBoard.h"


namespace {

void setLabel(const eng::Ref<eng::Object>& holder, const std::string& value) {
  if (eng::Object* o = holder.get()) {
    if (auto* text = o->getComponent<eng::Text>()) text->setText(value);
  }
}

const char* ordinalEnding(int place) {
  switch (place) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// A tie counts as being behind.
int racePlace(float self, float rivalA, float rivalB) {
  // With progress 0.5 against 0.6 and 0.4 the player passes one rival only and is second.
  if (self > rivalA && self > rivalB) return 1;
  if (self > rivalA || self > rivalB) return 2;
  return 3;
}

}  // namespace

// invoke(), cancelInvoke() and isInvoking() below refer to calls by these strings, so a renamed
// entry must be changed at those places too.
ui::ui() {
  bindCall("showCover", [this] { showCover(); });
  bindCall("hideCover", [this] { hideCover(); });
  bindCall("hidePlaceNum", [this] { hidePlaceNum(); });
  bindCall("showPlaceNum", [this] { showPlaceNum(); });
  bindCall("checkPlace", [this] { checkPlace(); });
  bindCall("showFlyTutor", [this] { showFlyTutor(); });
  bindCall("hideFlyTutor", [this] { hideFlyTutor(); });
  bindCall("showFinishTutor", [this] { showFinishTutor(); });
  bindCall("hideFinishTutor", [this] { hideFinishTutor(); });
  bindCall("updateAddedPointsPos", [this] { updateAddedPointsPos(); });
  bindCall("shakeCamera", [this] { shakeCamera(); });
  bindCall("startSlowVibrate", [this] { startSlowVibrate(); });
  bindCall("stopSlowVibrate", [this] { stopSlowVibrate(); });
  bindCall("startFastVibrate", [this] { startFastVibrate(); });
  bindCall("stopFastVibrate", [this] { stopFastVibrate(); });
  bindCall("showConfetti", [this] { showConfetti(); });
  bindCall("showWin", [this] { showWin(); });
  bindCall("showLose", [this] { showLose(); });
  bindCall("hideRestart", [this] { hideRestart(); });
  bindCall("restart", [this] { restart(); });
  bindCall("next", [this] { next(); });
}

ui* ui::Instance() { return currentGame().single<ui>().get(); }

void ui::awake() {
  // A second HUD destroys its whole object, not just this component.
  if (!gameContext(scene()).single<ui>().claim(*this)) scene().destroy(object());
}

void ui::onDestroy() { gameContext(scene()).single<ui>().release(*this); }

void ui::start() {
  CanvasRect = getComponent<eng::RectTransform>();
  eng::Scene& s = scene();
  player = s.find("Player");
  playerScript = componentOn<::player>(s, objectName::PlayerPivot);
  eng::Object* mainCamera = s.find(objectName::MainCamera);
  if (mainCamera) game = mainCamera->getComponent<::game>();
  anim = getComponent<eng::Animation>();
  if (global::coverOn()) showCover();
  camObject = mainCamera;
  if (mainCamera) cam = mainCamera->getComponent<eng::Camera>();
  lvl = componentOn<levelManager>(s, objectName::LevelManager);
  if (levelManager* manager = lvl.get()) {
    // The callback holds a Ref and checks it on each call, because the level manager may outlive
    // this HUD.
    manager->showLevelNumber = [self = eng::Ref<ui>(this)](int loopLevel) {
      if (ui* hud = self.get()) hud->setLevelNum(loopLevel);
    };
  }
  if (global::botsAmount() == 0) hidePlaceNum();
  // The first call starts the chain; checkPlace() schedules itself from then on.
  checkPlace();
}

void ui::update() {
  if (gameContext(scene()).unseen) return;  // places and turns only what is looked at
  updateAddedPointsPos();
  keepStillScene();
  if (eng::Object* face = smile.get()) {
    const float angle = playerScript ? playerScript->strafeAngle : 0.0f;
    face->transform().setLocalRotation(eng::euler(0.0f, -angle, 0.0f));
  }
}

// While the game stands still behind a screen (paused under the settings
// popup or the privacy screen, or over under an end screen once it is all
// in), the renderer keeps the scene's picture and draws only the screens
// over it: the scene behind them costs one frame, not every frame.
void ui::keepStillScene() {
  auto* renderer = scene().system<eng::Renderer>();
  if (!renderer) return;
  // Passed anew every frame, so the scene is drawn again as soon as time runs and no end screen is
  // fully in.
  renderer->keepScene(time().timeScale == 0.0f || endScreenIn());
}

bool ui::endScreenIn() const {
  if (global::gameStatus() != status::win && global::gameStatus() != status::die) return false;
  for (const char* path : {"Screens/WinScreen", "Screens/LoseScreen"}) {
    const eng::Object* screen = object().find(path);
    const auto* group = screen ? screen->getComponent<eng::CanvasGroup>() : nullptr;
    // Alpha must have reached 1: while a screen is still fading in, the scene behind it keeps
    // being drawn.
    if (group && screen->activeInHierarchy() && group->alpha() >= 1.0f) return true;
  }
  return false;
}

// ---- values ----

void ui::setLevelNum(int value) {
  setLabel(levelNum, "LEVEL " + std::to_string(value));
  setLabel(currentLevel, std::to_string(value));
  setLabel(nextLevel, std::to_string(global::loopLevelAfter(value)));
}

void ui::setCoins(int value) { setLabel(coinsValue, std::to_string(value)); }

void ui::setProgress(float value) {
  if (eng::Object* bar = progressBar.get()) {
    if (auto* slider = bar->getComponent<eng::Slider>()) slider->setValue(value);
  }
}

// ---- cover ----

void ui::showCover() { playClip("showCover"); }

void ui::hideCover() {
  pulse(eng::HapticKind::Selection);
  playClip("hideCover");
  // start() reads this flag, so a HUD started later does not show the cover again while it stays
  // false.
  global::coverOn() = false;
}

// ---- place number ----

void ui::hidePlaceNum() {
  // Besides hiding the label, this stops checkPlace() from updating it.
  placeNumActive = false;
  setShown(placeNum, false);
}

// Once hidden, the place number stays hidden for the program run.
void ui::showPlaceNum() {}

void ui::setPlaceNum(int value) {
  setLabel(placeNum, std::to_string(value));
  setLabel(placeEnding, ordinalEnding(value));
}

void ui::checkPlace() {
  if (global::gameStatus() == status::play && placeNumActive) {
    prevPlace = myPlace;
    const auto& p = global::playersProgress();
    myPlace = racePlace(p[0], p[1], p[2]);
    setPlaceNum(myPlace);
    prevPlace = myPlace;
  }
  // Rescheduled whatever the game status is, so the check carries on by itself when the next run
  // starts.
  invoke("checkPlace", 0.1f);
}

// ---- tutorials ----

void ui::showFlyTutor() { setShown(flyTutor, true); }
void ui::hideFlyTutor() { setShown(flyTutor, false); }

void ui::showFinishTutor() {
  setShown(finishTutor, true);
  // With taps for holding, the hint asks for what the player can do.
  if (eng::Object* chip = finishTutor.get()) {
    if (eng::Object* line = chip->find("FinishTutorText")) {
      if (auto* text = line->getComponent<eng::Text>()) {
        text->setText(comfort::tapToHold(scene()) ? "TAP TO LOWER HER HAIR!" : "HOLD TO LOWER HER HAIR!");
      }
    }
  }
  hidePlaceNum();
}

void ui::hideFinishTutor() { setShown(finishTutor, false); }

void ui::showDragTutor() { setShown(dragTutor, true); }
void ui::hideDragTutor() { setShown(dragTutor, false); }
void ui::showColorTutor() { setShown(colorTutor, true); }
void ui::hideColorTutor() { setShown(colorTutor, false); }

// ---- points popup ----

void ui::showAddedPoints(int value) {
  // Zero leaves the running sum and its timer untouched.
  if (value == 0) return;
  const float now = static_cast<float>(time().realtimeSinceStartup);
  const bool sameSign = (value > 0 && pointsSum > 0) || (value < 0 && pointsSum < 0);
  // Points add up while each change has the same sign and comes within a second of the one before.
  // +5 then +3 half a second later shows +8; a -2 after that starts over at -2.
  if (startTimer == 0.0f || now - startTimer >= 1.0f || !sameSign) {
    pointsSum = value;
  } else {
    pointsSum += value;
  }
  // The window slides with every change, so a steady run of coins can keep one sum going for
  // longer than a second.
  startTimer = now;

  // Reduced motion: the popup pops up again no more than twice a second
  // (its sum keeps counting), so a run of coins does not flash.
  const bool calm = comfort::reduceMotion(scene()) && now - lastPopup_ < comfort::kMinFlashGap;
  if (eng::Object* popup = addedPoints.get(); popup && !calm) {
    // Moves only when the popup really plays. If skipped calls moved it as well, a fast run of
    // coins would hold the popup back for good.
    lastPopup_ = now;
    if (auto* clips = popup->getComponent<eng::Animation>()) {
      clips->stop();
      clips->play(pointsSum >= 1 ? "showAddedPoints" : "showRemovedPoints");
    }
  }
  // Negative sums bring their own minus sign; only positive ones need a plus added.
  setLabel(addedPoints, pointsSum >= 1 ? "+" + std::to_string(pointsSum) : std::to_string(pointsSum));
}

void ui::updateAddedPointsPos() {
  if (global::gameStatus() != status::play) return;
  eng::Object* body = player.get();
  eng::Camera* camera = cam.get();
  eng::Object* popup = addedPoints.get();
  if (!body || !camera || !popup || !CanvasRect) return;
  auto* popupRect = popup->getComponent<eng::RectTransform>();
  if (!popupRect) return;
  const eng::vec3 v = camera->worldToViewportPoint(body->transform().position());
  const eng::vec2 size = CanvasRect->size();
  // Viewport coordinates run from 0 to 1 and the subtraction measures them from the canvas centre.
  // A player in the middle of the view (0.5, 0.5) puts the popup at (150, 300), the fixed offset.
  popupRect->anchoredPosition = {v.x * size.x - 0.5f * size.x + 150.0f, v.y * size.y - 0.5f * size.y + 300.0f};
}

// ---- effects ----

void ui::shakeCamera() { shake(0.1f, {0.2f, 0.45f, 0.2f}, 5, /*fadeOut=*/false); }

void ui::startSlowVibrate() {
  if (isVibrate) return;
  pulse(eng::HapticKind::Medium);
  // Each pulse schedules the next one 0.15 s later, until the call is cancelled or isVibrate is
  // set.
  invoke("startSlowVibrate", 0.15f);
}

void ui::stopSlowVibrate() {
  isVibrate = false;
  cancelInvoke("startSlowVibrate");
}

void ui::stopFastVibrate() {
  isVibrate = false;
  cancelInvoke("startSlowVibrate");
}

// One pulse; while it stays on, the slow chain is held off.
void ui::startFastVibrate() {
  if (isVibrate) return;
  isVibrate = true;
  pulse(eng::HapticKind::Medium);
  // isVibrate is already set, so this delayed call returns at once and starts no chain unless a
  // stop clears the flag first; a slow call pending from before ends the same way.
  invoke("startSlowVibrate", 0.075f);
}

void ui::toggleVibrate(bool state) {
  global::vibrateMute() = state;
  global::SaveVibration();
  // Pulse only when unmuting, as confirmation of the change.
  if (!state) pulse(eng::HapticKind::Selection);
}

// ---- win and lose ----

void ui::showConfetti() {
  if (eng::Object* fx = winFx.get()) {
    if (auto* particles = fx->getComponent<eng::ParticleSystem>()) particles->play();
  }
}

void ui::showWin() {
  playClip("showWin1");
  reportFinished();
  pulse(eng::HapticKind::Success);
  playSound(scene(), Sound::Win);
  global::saveSettings("win");
  askInterstitial();
}

void ui::showLose() {
  playClip("showLose");
  setLabel(failText, "LEVEL " + std::to_string(global::loopLevel()) + "\nFAIL");
  reportFinished();
  pulse(eng::HapticKind::Failure);
  playSound(scene(), Sound::Fail);
  askInterstitial();
}

void ui::loseBeat() {
  // A lose screen already on its way keeps its time; repeated calls neither shake again nor delay
  // it.
  if (isInvoking("showLose")) return;
  shake(0.4f, {0.3f, 0.35f, 0.3f}, 12, /*fadeOut=*/true);
  invoke("showLose", kLoseBeat);
}

// Retry, Next and a level reload take the end screens down as a new run
// begins; a screen still on its way (the lose beat, the win's delay) goes too.
void ui::hideRestart() {
  // Cancel first, or a delayed end screen would appear over the new run.
  cancelInvoke("showLose");
  cancelInvoke("showWin");
  playClip("hideRestart");
}

void ui::restart() {
  pulse(eng::HapticKind::Selection);
  // Back to last place, the same reset as in next().
  myPlace = 3;
  prevPlace = 3;
  if (::game* controller = game.get()) controller->restart();
  hideRestart();
}

void ui::next() {
  pulse(eng::HapticKind::Selection);
  hideRestart();
  if (eng::Object* fx = winFx.get()) {
    if (auto* particles = fx->getComponent<eng::ParticleSystem>()) {
      particles->stop();
      particles->clear();
    }
  }
  myPlace = 3;
  prevPlace = 3;
  global::loopLevel() = global::nextLoopLevel();
  global::currentLevel() = global::nextLevel();
  // Comes last, so the controller restarts with the level numbers already advanced.
  if (::game* controller = game.get()) controller->restart();
}

// ---- helpers ----

void ui::playClip(const char* name) {
  if (anim) anim->play(name);
}

void ui::shake(float duration, eng::vec3 strength, int vibrato, bool fadeOut) {
  // Every camera shake of the HUD passes through here, so this one check covers them all.
  if (comfort::reduceMotion(scene())) return;
  eng::Object* target = camObject.get();
  auto* tweens = scene().system<eng::Tweens>();
  if (!target || !tweens) return;
  tweens->shakePosition(*target, duration, strength, vibrato, 0.5f, /*snapping=*/false, fadeOut);
}

void ui::pulse(eng::HapticKind kind) {
  hapticPulse(scene(), kind);
}

// Both screens report the level as not complete.
void ui::reportFinished() {
  if (auto* analytics = scene().system<eng::Analytics>()) {
    analytics->gameFinished(false, static_cast<float>(global::levelCollectedCoins()), std::to_string(global::loopLevel()));
  }
}

// Only with an end screen: a showWin or showLose that comes after a new run
// began (a level reload during the lose beat or the win's delay) asks for none.
void ui::askInterstitial() {
  if (global::gameStatus() != status::die && global::gameStatus() != status::win) return;
  if (auto* ads = scene().system<eng::Ads>()) ads->showInterstitial({}, /*ignoreConditions=*/false, {});
}
