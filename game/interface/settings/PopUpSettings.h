// PopUpSettings: the settings panel; showing it pauses the game.
//
// Show() fades the panel in and sets the time scale to 0; Hide() fades it
// out and sets the time scale back to 1. One panel per scene is reached
// through Instance(): the first PopUpSettings created registers itself (a
// later one is reported and left unregistered); without a registered one,
// Instance() looks for one in the scene and never creates one.
//
//     if (PopUpSettings* p = PopUpSettings::Instance()) p->Hide();
#pragma once

#include "game/core/game_context.h"
#include "game/interface/settings/View.h"

class PopUpSettings : public View {
 public:
  static PopUpSettings* Instance();

  void Show() override;
  void Hide() override;

  void awake() override;
  void onDestroy() override;

 private:
};
