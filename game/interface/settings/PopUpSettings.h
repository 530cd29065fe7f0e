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

#include "engine/core/ref.h"
#include "game/interface/settings/View.h"

namespace eng {
class Scene;
}

class PopUpSettings : public View {
 public:
  static PopUpSettings* Instance();

  void Show() override;
  void Hide() override;

  void awake() override;
  void onDestroy() override;

 private:
  static eng::Ref<PopUpSettings> instance_;
  static eng::Scene* scene_;  // where Instance() looks; cleared with the registered panel
};
