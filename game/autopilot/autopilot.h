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

#include "engine/core/component.h"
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

  void update() override;
  void onGUI() override;

 private:
  void play(eng::Input& input);
  // Taps the interactable button of that name where it shows on screen;
  // false while there is none to tap.
  bool tapButton(eng::Input& input, std::string_view name);

  pilot::Finger finger_;
  pilot::LanePlanner planner_;
  pilot::TrackReader reader_;
  pilot::TrackView view_;
  float speed_ = 0.0f;       // her observed speed along the track
  float lastX_ = 0.0f;
  float waitTaps_ = 0.0f;    // seconds before the next tap on a screen
};

// Adds the autopilot to a bootstrapped game, with the report's `autopilot`
// field (true while it plays). The component lives as long as the scene.
autopilot& installAutopilot(eng::Engine& engine, bool on);
