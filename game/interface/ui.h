// ui: the HUD controller on the object named "Canvas".
//
// Shows the level number, the coin count and the progress bar; runs the start
// cover; ranks the player against the rivals for the place number; shows a
// popup with the hair points just won or lost, next to the runner on screen
// (not moved in a game nobody sees);
// switches the drag, fly, colour and finish hints; shakes the camera; gives
// the repeating haptic pulses of flights, chair rides and colour platforms;
// and drives the win and lose screens with their retry and next.
//
// The objects it shows (texts, popup, confetti, hints) are wired in by the
// canvas builder (game/content/hud); screens come and go through named clips
// of the Canvas's own Animation. Everything it looks up by name at start
// ("Player", "PlayerPivot", "Main Camera", "LevelManager") may be missing: the
// steps that need it then do nothing.
//
// One HUD per game: the first created registers as `ui::Instance()`, a
// later one destroys its own object; the registration ends when it is
// destroyed. Operations without arguments are bound by name, so others can
// schedule them on the HUD:
//     if (ui* hud = ui::Instance()) hud->invoke("showWin", 1.75f);
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/haptics.h"
#include "game/core/game_context.h"

namespace eng {
class Animation;
class Camera;
class Object;
class RectTransform;
}  // namespace eng

class player;
class game;
class levelManager;

class ui : public eng::Component {
 public:
  ui();

  // Fields, wired by the canvas builder ("editor") or found at start.
  eng::Animation* anim = nullptr;
  eng::Ref<eng::Object> coinsValue;
  eng::Ref<eng::Object> progressBar;
  eng::Ref<eng::Object> levelNum;
  eng::Ref<eng::Object> currentLevel;
  eng::Ref<eng::Object> nextLevel;
  eng::Ref<eng::Object> camObject;
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::Object> player;
  eng::Ref<::player> playerScript;
  eng::RectTransform* CanvasRect = nullptr;
  eng::Ref<eng::Object> failText;
  float startTimer = 0.0f;
  int pointsSum = 0;
  eng::Ref<eng::Object> addedPoints;
  eng::Ref<eng::Object> finishTutor;
  eng::Ref<eng::Object> flyTutor;
  eng::Ref<eng::Object> dragTutor;
  eng::Ref<eng::Object> colorTutor;
  eng::Ref<eng::Object> winFx;
  eng::Ref<eng::Object> placeNum;
  eng::Ref<eng::Object> placeEnding;
  bool placeNumActive = true;
  eng::Ref<eng::Object> smile;
  eng::Ref<::game> game;
  int myPlace = 3;
  int prevPlace = 3;
  eng::Ref<levelManager> lvl;
  bool isVibrate = false;

  // The registered HUD; looks one up in the scene when none is registered.
  static ui* Instance();

  // Values. The level texts show `value` and the number after it, 1 after
  // the last level there can be (the loop counter's rule).
  void setLevelNum(int value);
  void setCoins(int value);
  void setProgress(float value);

  // Cover.
  void showCover();
  void hideCover();

  // Place number.
  void hidePlaceNum();
  void showPlaceNum();
  void setPlaceNum(int value);
  void checkPlace();

  // Tutorials.
  void showFlyTutor();
  void hideFlyTutor();
  void showFinishTutor();
  void hideFinishTutor();
  void showDragTutor();
  void hideDragTutor();
  void showColorTutor();
  void hideColorTutor();

  // Points popup.
  void showAddedPoints(int value);
  void updateAddedPointsPos();

  // Effects.
  void shakeCamera();
  void startSlowVibrate();
  void stopSlowVibrate();
  void startFastVibrate();
  void stopFastVibrate();
  void toggleVibrate(bool state);

  // Win and lose.
  void showConfetti();
  void showWin();
  void showLose();
  // The moment she is lost: the camera shakes where it stands and the lose
  // screen comes kLoseBeat later, so the player sees what happened. A
  // second call while the screen is on its way changes nothing.
  void loseBeat();
  static constexpr float kLoseBeat = 0.7f;
  // Takes the end screens down, with one still on its way.
  void hideRestart();
  void restart();
  void next();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void keepStillScene();
  bool endScreenIn() const;
  float lastPopup_ = -1.0f;  // wall-clock time the points popup last popped up

  void playClip(const char* name);
  void shake(float duration, eng::vec3 strength, int vibrato, bool fadeOut);
  void pulse(eng::HapticKind kind);
  void reportFinished();
  void askInterstitial();
};
