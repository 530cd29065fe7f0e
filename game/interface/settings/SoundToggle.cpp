#include "game/interface/settings/SoundToggle.h"

#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"

void SoundToggle::Refresh() {
  setIsActive(true);
  const eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  const int stored = store ? store->get("SoundActive", 1) : 1;
  if (eng::Toggle* t = m_Toggle.get()) t->setIsOn(stored == 1, /*notify=*/false);
}

// Stored for good at once: a player who mutes the game and quits expects it
// to start muted next time.
void SoundToggle::OnButtonClicked(bool _IsSelected) {
  if (eng::SettingsStore* store = scene().system<eng::SettingsStore>()) {
    store->set("SoundActive", _IsSelected ? 1 : 0);
    store->flush();
  }
}
