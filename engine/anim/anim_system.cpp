#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/scene.h"

namespace eng {

void AnimSystem::add(Animator& animator) { animators_.emplace_back(&animator); }
void AnimSystem::add(Animation& animation) { animations_.emplace_back(&animation); }
// Room for a level's effects at once, so starting one mid-run allocates nothing.
AnimSystem::AnimSystem() { busy_.reserve(256); }

void AnimSystem::add(ParticleSystem& particles) {
  particles.system_ = this;
  if (particles.hasWork()) busy(particles);
}

void AnimSystem::busy(ParticleSystem& particles) {
  if (particles.busy_) return;
  particles.busy_ = true;
  busy_.emplace_back(&particles);
}

namespace {
// Advances each live component of a list and drops the destroyed ones.
// Index walk: a hook run by an advance may add components to the list.
template <class T, class Step>
void advanceAll(std::vector<Ref<T>>& list, Step step) {
  bool dead = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    T* c = list[i].get();
    if (!c) {
      dead = true;
      continue;
    }
    if (c->isLive()) step(*c);
  }
  if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

void AnimSystem::update(Scene& scene) {
  const Time& t = scene.time();
  advanceAll(animators_, [&](Animator& a) { a.advance(t.deltaTime); });
  advanceAll(animations_, [&](Animation& a) {
    a.advance(a.clock == Clock::Real ? t.unscaledDeltaTime : t.deltaTime);
  });
  // Index walk: simulating may start another system; the idle leave afterwards.
  bool idle = false;
  for (std::size_t i = 0; i < busy_.size(); ++i) {
    ParticleSystem* p = busy_[i].get();
    if (p && p->isLive()) p->simulate(t.deltaTime);
    idle = idle || !p || !p->hasWork();
  }
  if (!idle) return;
  std::erase_if(busy_, [](const Ref<ParticleSystem>& r) {
    ParticleSystem* p = r.get();
    if (p && p->hasWork()) return false;
    if (p) p->busy_ = false;
    return true;
  });
}

}  // namespace eng
