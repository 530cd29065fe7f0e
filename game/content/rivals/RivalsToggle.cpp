/*
 * Keeps the race row in step with the settings store. Refresh reads the stored choice and a click
 * writes it, and both then update the note by comparing that choice with the running mode, which
 * neither of them changes.
 */
#include "game/content/rivals/RivalsToggle.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"
#include "game/content/rivals/race_entry.h"
#include "game/content/rivals/race_setting.h"

namespace {

constexpr float kNoteSize = 30.0f;

// The mode this run started in: the "Race" object's, off without one.
bool runningRace(const eng::Scene& scene) {
  // The search includes inactive objects, so a switched-off "Race" object still tells the mode.
  const eng::Object* race = scene.findIncludingInactive("Race");
  const rivals::RaceEntry* entry = race ? race->getComponent<rivals::RaceEntry>() : nullptr;
  return entry && entry->race;
}

}  // namespace

void RivalsToggle::Initialize() {
  ToggleHandler::Initialize();
  eng::Object* row = object().parentObject();
  // Without a row no label is made; m_Note stays unset and showNote does nothing.
  if (!row) return;
  // Left of the toggle, inside the row.
  hud::OutlinedText& note = hud::label(*row, "RivalsNote",
                                       {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .position = {-130, 0},
                                        .size = {320, 100}},
                                       "", kNoteSize, eng::TextAlign::Right);
  m_Note = &note;
}

void RivalsToggle::Refresh() {
  setIsActive(true);
  const eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  // Only a stored 1 counts as on; a missing store or key reads as off.
  const bool on = store && store->get(rivals::kRaceKey, 0) == 1;
  if (eng::Toggle* t = m_Toggle.get()) t->setIsOn(on, /*notify=*/false);
  showNote(on);
}

void RivalsToggle::OnButtonClicked(bool _IsSelected) {
  if (eng::SettingsStore* store = scene().system<eng::SettingsStore>()) {
    store->set(rivals::kRaceKey, _IsSelected ? 1 : 0);
    store->flush();
  }
  showNote(_IsSelected);
}

void RivalsToggle::showNote(bool storedOn) {
  // If the run started with race off, switching on shows the note and switching back clears it.
  if (eng::Text* note = m_Note.get()) note->setText(storedOn != runningRace(scene()) ? "FROM NEXT START" : "");
}
