// The one-shot effects of the track pieces: a burst of particles that a
// piece plays when it is taken or broken (coin sparkles, the hair pickup's
// puff, the ring's burst). Each is a child object of the piece, stopped
// until played, simulated in world space so it stays where it burst.
//
//     eng::ParticleSystem& fx = pieces::addBurst(coinObject, "CoinFx", {0, 0.75f, 0},
//                                                {.count = 18, .color = gold});
#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"

namespace eng {
class Object;
}  // namespace eng

namespace pieces {

struct BurstLook {
  int count = 16;
  eng::vec4 color{1.0f};
  float speed = 3.0f;       // how fast the particles leave (upper end)
  float size = 0.14f;       // largest particle
  float lifetime = 0.8f;    // longest life in seconds
  float gravity = 0.6f;     // share of gravity they fall with
  float radius = 0.25f;     // sphere they start in
  int shape = 1;            // the renderer's particle look: 0 soft, 1 disc, 2 square
};

eng::ParticleSystem& addBurst(eng::Object& parent, const char* name, eng::vec3 position, const BurstLook& look);

}  // namespace pieces
