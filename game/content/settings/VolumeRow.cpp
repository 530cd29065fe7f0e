/*
 * Keeps a volume as a whole percent in the settings store and moves it in clamped steps, with the
 * bar following the stored value.
 */
#include "game/content/settings/VolumeRow.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/slider.h"

int VolumeRow::stored() const {
  const auto* store = scene().system<eng::SettingsStore>();
  return std::clamp(store ? store->get(key, 100) : 100, 0, 100);
}

void VolumeRow::step(int by) {
  auto* store = scene().system<eng::SettingsStore>();
  if (!store) return;
  const int next = std::clamp(stored() + by, 0, 100);
  // Compares with the unclamped value, so a stored 150 is still rewritten as 100.
  if (next == store->get(key, 100)) return;
  store->set(key, next);
  store->flush();
}

void VolumeRow::Refresh() {
  setIsActive(true);
  lateUpdate();
}

void VolumeRow::lateUpdate() {
  if (eng::Slider* s = bar.get()) s->setValue(static_cast<float>(stored()) / 100.0f, /*notify=*/false);
}
