// Small helpers for the components' optional links to other objects: a
// link that is unset or whose object was destroyed makes the step that
// needs it do nothing, as the game's rules ask.
#pragma once

#include <string_view>

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

// The T on the first active object called `name`; null when either is missing.
template <class T>
T* componentOn(eng::Scene& scene, std::string_view name) {
  eng::Object* o = scene.find(name);
  return o ? o->getComponent<T>() : nullptr;
}

// The linked object's transform, or null.
inline eng::Transform* tf(const eng::Ref<eng::Object>& ref) {
  eng::Object* o = ref.get();
  return o ? &o->transform() : nullptr;
}

// The particle system on the linked object, or null.
inline eng::ParticleSystem* particles(const eng::Ref<eng::Object>& ref) {
  eng::Object* o = ref.get();
  return o ? o->getComponent<eng::ParticleSystem>() : nullptr;
}

inline void playFx(const eng::Ref<eng::Object>& ref) {
  if (eng::ParticleSystem* p = particles(ref)) p->play();
}

inline void stopFx(const eng::Ref<eng::Object>& ref) {
  if (eng::ParticleSystem* p = particles(ref)) p->stop();
}

// The local rotation eases toward `target` at `rate` (nothing without a transform).
inline void easeLocalRotation(eng::Transform* t, eng::quat target, float rate, float dt) {
  if (t) t->setLocalRotation(eng::easeToward(t->localRotation(), target, rate, dt));
}

// Activates or deactivates the linked object, when it still exists.
inline void setShown(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->setActive(shown);
}
