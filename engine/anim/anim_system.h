// AnimSystem: advances animators, named clips and particle systems once per
// frame, after the delayed calls and tweens (phase 7 of the frame).
//
// Owned by the Engine and registered in the scene; eng::Animator,
// eng::Animation and eng::ParticleSystem add themselves in awake (a scene
// without an AnimSystem leaves them still). It keeps weak refs only, so a
// destroyed component simply drops out, and it never owns a component.
// Only live components advance: an inactive object's clip, pose clock and
// particles are frozen until it is active again. Animators and particles
// run in game time; each Animation on its own clock. A particle system is
// visited only while it has work (from play() or emit() until its last
// particle dies), so a level's idle effects cost nothing a frame. Steady
// updates allocate nothing.
//
//     eng::AnimSystem anim;                 // tests: register before creating objects
//     scene.setSystem<eng::AnimSystem>(&anim);
//     anim.update(scene);                   // once per frame
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Scene;
class Animator;
class Animation;
class ParticleSystem;

class AnimSystem {
 public:
  AnimSystem();

  void add(Animator& animator);
  void add(Animation& animation);
  void add(ParticleSystem& particles);
  // Called by a particle system that has particles to age or emit.
  void busy(ParticleSystem& particles);

  void update(Scene& scene);

  // Components tracked: animators, clips and the particle systems with work
  // (destroyed and idle ones leave at the next update).
  std::size_t trackedCount() const { return animators_.size() + animations_.size() + busy_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<ParticleSystem>> busy_;
};

}  // namespace eng
