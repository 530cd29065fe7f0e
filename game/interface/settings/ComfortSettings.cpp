/*
 * Answers whether each comfort setting is on by reading the settings store at every call, with a
 * fallback while nothing is stored. Only reduced motion takes its fallback from the
 * ComfortDefaults system.
 */
#include "game/interface/settings/ComfortSettings.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"

namespace comfort {

namespace {

// Only a stored value of exactly 1 counts as on; without a store the fallback decides.
bool stored(const eng::Scene& scene, const char* key, bool fallback) {
  const eng::SettingsStore* store = scene.system<eng::SettingsStore>();
  return store ? store->get(key, fallback ? 1 : 0) == 1 : fallback;
}

}  // namespace

bool reduceMotion(const eng::Scene& scene) {
  const ComfortDefaults* defaults = scene.system<ComfortDefaults>();
  return stored(scene, kReduceMotionKey, defaults && defaults->reduceMotion);
}

bool tapToHold(const eng::Scene& scene) { return stored(scene, kTapToHoldKey, false); }
bool largerText(const eng::Scene& scene) { return stored(scene, kLargerTextKey, false); }

}  // namespace comfort

void ComfortDefaults::awake() { scene().setSystem<ComfortDefaults>(this); }

void ComfortDefaults::onDestroy() {
  // Unregister only itself, so another instance that has since taken the slot stays registered.
  if (scene().system<ComfortDefaults>() == this) scene().setSystem<ComfortDefaults>(nullptr);
}
