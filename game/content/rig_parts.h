// Building blocks shared by the runner's rig and the rivals' rigs: the body's
// capsule size, named pivots and the particle effects they carry.
#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rig {

// The capsule every runner stands on (feet at the root's origin).
inline constexpr float kBodyRadius = 0.28f;
inline constexpr float kBodyHeight = 1.3f;

// The upright capsule of a runner's size: her solid body, or (as a trigger)
// the volume her relay meets the track with.
inline eng::ColliderDesc bodyCapsule(bool isTrigger) {
  return {.shape = eng::ColliderShape::Capsule,
          .center = {0, kBodyHeight * 0.5f, 0},
          .radius = kBodyRadius,
          .height = kBodyHeight,
          .isTrigger = isTrigger};
}

// The runner's physical body on her root: gravity and the ground move it,
// and it never tips over.
inline void addBody(eng::Object& root) {
  root.addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.mass = 1, .freezeRotation = true});
  root.addComponent<eng::Collider>(bodyCapsule(false));
}

// An empty pivot under `parent` at a local pose.
inline eng::Object& node(eng::Scene& scene, const char* name, eng::Object& parent, eng::vec3 position = eng::vec3(0.0f),
                         eng::vec3 eulerDegrees = eng::vec3(0.0f)) {
  eng::Object& o = scene.create(name, &parent.transform());
  o.transform().setLocalPose(position, eng::euler(eulerDegrees));
  return o;
}

// Soft round particles in a tint.
inline eng::ParticleMaterial fxMaterial(eng::vec4 tint) { return {.id = 0, .tint = tint}; }

// An effect that waits for the game to play it.
inline eng::ParticleSystem& addEffect(eng::Object& o, eng::ParticleSettings settings) {
  settings.playOnAwake = false;
  return o.addComponent<eng::ParticleSystem>(settings);
}

}  // namespace rig
