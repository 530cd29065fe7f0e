// plus: the hair pickup (tag "Plus") whose colour follows the runner's hair.
//
// Every frame it compares the player's hairColor with the colour it last
// applied and repaints itself when they differ (so also on its first
// frame): model and effect materials of blue for "" and "blue", pink, green,
// and blonde for "blonde" and any other name. Far from every runner it
// sleeps; its first update after waking catches up with the hair. The player calls OnCollect()
// when she takes it: the trigger and the model switch off and the effect
// plays in place (the object stays active).
//
// The effect's particle system carries its own material here, so
// `psRenderer` is that system.
//
//     auto& p = pickup.addComponent<plus>();
//     p.collectCollider = &trigger; p.mesh = &renderer; p.collectFX = &fx;
//     p.pinkSide = {.color = pink}; p.pinkFX = {.tint = pink};
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class player;

class plus : public eng::Component {
 public:
  eng::Ref<eng::Collider> collectCollider;
  eng::Ref<eng::MeshRenderer> mesh;
  eng::Ref<eng::ParticleSystem> collectFX;
  eng::Material blueSide;
  eng::ParticleMaterial blueFX;
  eng::Material pinkSide;
  eng::ParticleMaterial pinkFX;
  eng::Material greenSide;
  eng::ParticleMaterial greenFX;
  eng::Material blondeSide;
  eng::ParticleMaterial blondeFX;
  eng::Ref<::player> player;
  eng::Ref<eng::ParticleSystem> psRenderer;
  std::string prevColor;

  void OnCollect();
  void setColor(std::string_view color);

  void start() override;
  void update() override;
};
