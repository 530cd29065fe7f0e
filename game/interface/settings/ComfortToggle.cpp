/*
 * Connects one toggle to one comfort setting through a reader function and a store key, writing
 * each change through to the store at once.
 */
#include "game/interface/settings/ComfortToggle.h"

#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"

void ComfortToggle::Refresh() {
  setIsActive(true);
  // Not notifying keeps the refresh from storing the value it just read.
  if (eng::Toggle* t = m_Toggle.get(); t && read) t->setIsOn(read(scene()), /*notify=*/false);
}

void ComfortToggle::OnButtonClicked(bool _IsSelected) {
  eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  if (!store || !key) return;
  store->set(key, _IsSelected ? 1 : 0);
  store->flush();
}
