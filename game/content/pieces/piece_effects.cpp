/*
 * Turns a BurstLook into a particle system on a new child of the piece, which emits nothing over
 * time and releases all its particles at once when played.
 */
#include "game/content/pieces/piece_effects.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace pieces {

eng::ParticleSystem& addBurst(eng::Object& parent, const char* name, eng::vec3 position, const BurstLook& look) {
  eng::Object& o = parent.scene().create(name, &parent.transform());
  o.transform().setLocalPosition(position);
  return o.addComponent<eng::ParticleSystem>(eng::ParticleSettings{
      .duration = 0.2f,
      .looping = false,
      .rateOverTime = 0.0f,
      .burstCount = look.count,
      .startLifetime = {look.lifetime * 0.55f, look.lifetime},
      .startSpeed = {look.speed * 0.4f, look.speed},
      .startSize = {look.size * 0.5f, look.size},
      .startColor = look.color,
      .colorOverLifetime = true,
      .endColor = {1, 1, 1, 0},
      .gravityModifier = look.gravity,
      .shape = eng::EmitShape::Sphere,
      .shapeRadius = look.radius,
      .space = eng::SimulationSpace::World,
      .maxParticles = look.count,
      .playOnAwake = false,
      .material = {.id = look.shape, .tint = eng::vec4(1.0f)},
  });
}

}  // namespace pieces
