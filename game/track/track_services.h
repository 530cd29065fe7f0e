// What the track pieces reach outside themselves: haptic pulses (skipped
// while the game is muted), components on objects found by name, and
// showing or hiding an object that may be gone.
//
//     hapticPulse(scene(), eng::HapticKind::Heavy);
//     ui = componentOn<::ui>(scene(), "Canvas");
//     setShown(brokenObject, true);
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/haptic_pulse.h"
#include "game/core/object_refs.h"

// The T on the first active object called `name`; null when either is missing.
template <class T>
T* componentOn(eng::Scene& scene, std::string_view name) {
  eng::Object* o = scene.find(name);
  return o ? o->getComponent<T>() : nullptr;
}
