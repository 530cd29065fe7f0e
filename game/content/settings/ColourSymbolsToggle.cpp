/*
 * Shows the stored colour symbol setting on a toggle and writes each click straight back.
 */
#include "game/content/settings/ColourSymbolsToggle.h"

#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"
#include "game/content/colour_symbol.h"

void ColourSymbolsToggle::Refresh() {
  setIsActive(true);
  const eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  // Without a store the toggle shows off. Filling it in must not notify, or it would act like a
  // click.
  if (eng::Toggle* t = m_Toggle.get()) t->setIsOn(store && colourSymbolsOn(*store), /*notify=*/false);
}

void ColourSymbolsToggle::OnButtonClicked(bool _IsSelected) {
  if (eng::SettingsStore* store = scene().system<eng::SettingsStore>()) {
    store->set(kColourSymbolsKey, _IsSelected ? 1 : 0);
    store->flush();
  }
}
