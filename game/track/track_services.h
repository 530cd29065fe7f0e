// What the track pieces reach outside themselves: haptic pulses (skipped
// while the game is muted), components on objects found by name, and
// showing or hiding an object that may be gone.
//
//     trackPulse(scene(), eng::HapticKind::Heavy);
//     ui = componentOn<::ui>(scene(), "Canvas");
//     setShown(brokenObject, true);
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/services/haptics.h"

// One pulse, unless global::vibrateMute is set or the scene has no haptics.
void trackPulse(eng::Scene& scene, eng::HapticKind kind);

// The T on the first active object called `name`; null when either is missing.
template <class T>
T* componentOn(eng::Scene& scene, std::string_view name) {
  eng::Object* o = scene.find(name);
  return o ? o->getComponent<T>() : nullptr;
}

// Activates or deactivates the object, when it still exists.
inline void setShown(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->setActive(shown);
}
