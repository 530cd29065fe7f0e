// autopilot: a computer player that plays the game through the screen.
//
// It sits on its own object ("Autopilot") and, while `on`, plays as a person
// would: it taps the cover to start, keeps a finger on the screen and drags
// it to steer for the lane the planner picks from the pieces ahead, holds the
// finger at the tower until the win, and taps Next on the win screen (Retry
// on the lose screen), so one run plays the levels in a row. It claims a
// daily gift and keeps a gift bar's item; it never buys. Every action is
// a touch event handed to eng::Input at a screen position; it reads the
// scene (game/autopilot/track_view.h) and never writes game state. P
// switches it on and off; while on, the HUD shows "AUTOPILOT". It stands
// still while the game is paused (the settings popup).
//
// Create it after the runner, so its update sees her moved for the frame.
//
//     autopilot& pilot = installAutopilot(engine, /*on=*/true);
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/math.h"
#include "game/autopilot/finger.h"
#include "game/autopilot/lane_planner.h"
#include "game/autopilot/track_view.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng

class autopilot : public eng::Component {
 public:
  bool on = false;

  void switchOn(bool value);

  void start() override;
  void update() override;
  void onGUI() override;

 private:
  void play(eng::Input& input);
  // Taps `button` where it shows on screen; false while it is hidden,
  // covered or not interactable.
  bool tapButton(eng::Input& input, eng::Object* button);

  pilot::Finger finger_;
  pilot::LanePlanner planner_;
  pilot::TrackReader reader_;
  pilot::TrackView view_;
  float speed_ = 0.0f;       // her observed speed along the track
  float lastX_ = 0.0f;
  float waitTaps_ = 0.0f;    // seconds before the next tap on a screen
  // The screens' buttons it presses, found once at start: the HUD is built
  // before the autopilot, and looking for them every frame would walk every
  // object of the level.
  enum Button { DailyGiftClaim, GiftKeep, Next, Retry, kButtons };
  std::array<eng::Ref<eng::Object>, kButtons> buttons_;
};

// Adds the autopilot to a bootstrapped game, with the report's `autopilot`
// field (true while it plays). The component lives as long as the scene.
autopilot& installAutopilot(eng::Engine& engine, bool on);
