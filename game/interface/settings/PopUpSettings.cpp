/*
 * Registers the settings panel as the game's single one and ties its visibility to the time scale.
 */
#include "game/interface/settings/PopUpSettings.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"


PopUpSettings* PopUpSettings::Instance() { return currentGame().single<PopUpSettings>().get(); }

void PopUpSettings::awake() {
  View::awake();
  // The base awake has already run, so a second panel also starts hidden; it is only left
  // unregistered.
  if (!gameContext(scene()).single<PopUpSettings>().claim(*this)) {
    eng::logLine("A second PopUpSettings was created; the first one stays the settings popup");
  }
}

void PopUpSettings::onDestroy() { gameContext(scene()).single<PopUpSettings>().release(*this); }

void PopUpSettings::Show() {
  View::Show();
  // View's fade runs on real time, so it still finishes at scale 0.
  scene().time().timeScale = 0.0f;
}

void PopUpSettings::Hide() {
  View::Hide();
  scene().time().timeScale = 1.0f;
}
