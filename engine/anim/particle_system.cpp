/*
 * Simulates one emitter on the CPU. setSettings stores range-checked settings and reserves the
 * storage that spawn later fills. play() and emit() create work and report it through noteWork,
 * which puts the system in the AnimSystem's busy list; simulate then runs each frame until nothing
 * emits and no particle lives. Each simulate ages the existing particles before it emits, so a new
 * particle is drawn at its birth state first.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/printable.h"
#include "engine/core/scene.h"

namespace eng {

namespace {

const vec3 kGravity(0.0f, -9.81f, 0.0f);

bool finite(float v) { return std::isfinite(v); }

// Replaces values the simulation cannot use, naming each in the log.
ParticleSettings sanitized(ParticleSettings s) {
  // Writes to the caller's value by reference, so the checks further down see the replacement, not
  // the bad number.
  auto fix = [](const char* what, auto& value, auto sound) {
    logError(std::string("ParticleSystem: ") + what + " is out of range; using " + printableNumber(sound));
    value = sound;
  };
  if (!finite(s.duration) || s.duration < 0.0f) fix("duration", s.duration, 0.0f);
  // Runs after the duration fix, so a negative or NaN duration of a looping system also ends up
  // here. simulate takes fmod by the duration when looping, and a zero there would turn cycleTime_
  // into NaN.
  if (s.looping && s.duration == 0.0f) {
    logError("ParticleSystem: a looping system needs a duration > 0; playing it once");
    s.looping = false;
  }
  if (!finite(s.rateOverTime) || s.rateOverTime < 0.0f) fix("rateOverTime", s.rateOverTime, 0.0f);
  if (s.burstCount < 0) fix("burstCount", s.burstCount, 0);
  if (!finite(s.burstTime) || s.burstTime < 0.0f) fix("burstTime", s.burstTime, 0.0f);
  if (s.maxParticles < 0) fix("maxParticles", s.maxParticles, 0);
  if (s.maxParticles > ParticleSystem::kMaxParticlesLimit) {
    fix("maxParticles", s.maxParticles, ParticleSystem::kMaxParticlesLimit);
  }
  if (!finite(s.shapeRadius) || s.shapeRadius < 0.0f) fix("shapeRadius", s.shapeRadius, 0.0f);
  if (!finite(s.coneAngle)) fix("coneAngle", s.coneAngle, 0.0f);
  if (!finite(s.gravityModifier)) fix("gravityModifier", s.gravityModifier, 0.0f);
  return s;
}

// A uniformly random unit vector.
vec3 randomDirection(Random& random) {
  // An even z and an even angle cover the sphere's surface evenly, without bunching at the poles.
  // The max keeps rounding from handing sqrt a negative number.
  const float z = random.range(-1.0f, 1.0f);
  const float a = random.range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) {
  setSettings(std::move(settings));
}

void ParticleSystem::setSettings(ParticleSettings settings) {
  settings_ = sanitized(std::move(settings));
  // Must follow the assignment, since seed() reads randomSeed from settings_. Once awake, every
  // change of settings restarts the random sequence.
  if (awake_) seed();
  const auto max = static_cast<std::size_t>(settings_.maxParticles);
  // spawn relies on the size never exceeding maxParticles when it works out the room left. The
  // particles at the back of the vector are the ones dropped.
  if (particles_.size() > max) particles_.resize(max);
  particles_.reserve(max);
}

void ParticleSystem::seed() { random_.seed(settings_.randomSeed != 0 ? settings_.randomSeed : scene().ownSeed()); }

void ParticleSystem::awake() {
  awake_ = true;
  seed();
  if (AnimSystem* system = scene().system<AnimSystem>()) system->add(*this);
}

void ParticleSystem::onEnable() {
  live_.join(scene().liveList<ParticleSystem>(), *this);
  if (settings_.playOnAwake) play();
}

void ParticleSystem::onDisable() { live_.leave(); }

void ParticleSystem::play() {
  // Only emission blocks a restart: after stop(), or once a one-shot has finished its cycle,
  // play() begins a new cycle and keeps the particles still alive.
  if (emitting_) return;
  playing_ = emitting_ = true;
  burstDone_ = false;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  noteWork();
}

void ParticleSystem::noteWork() {
  // system_ is null until an AnimSystem takes this one on; work begun before that is picked up by
  // AnimSystem::add, which checks hasWork itself.
  if (system_ && hasWork()) system_->busy(*this);
}

// hasWork() stays true while particles live, so the AnimSystem goes on ageing them.
void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
  spawn(n);
  noteWork();
}

mat4 ParticleSystem::toWorld() const {
  return settings_.space == SimulationSpace::World ? mat4(1.0f) : transform().localToWorldMatrix();
}

vec4 ParticleSystem::colorAt(const EmittedParticle& p) const {
  if (!settings_.colorOverLifetime) return p.startColor;
  // A zero lifetime counts as fully aged, which avoids dividing by zero. With endColor alpha 0 at
  // half life, the alpha factor is 1 + (0 - 1) * 0.5 = 0.5.
  const float f = p.lifetime > 0.0f ? clamp01(p.age / p.lifetime) : 1.0f;
  return p.startColor * (vec4(1.0f) + (settings_.endColor - vec4(1.0f)) * f);
}

void ParticleSystem::spawn(int n) {
  // With 990 of 1000 particles alive, a request for 50 yields 10 and the rest are dropped, not
  // postponed. A negative n skips the loop.
  const auto room = static_cast<int>(static_cast<std::size_t>(settings_.maxParticles) - particles_.size());
  n = std::min(n, room);
  const ParticleSettings& s = settings_;
  for (int i = 0; i < n; ++i) {
    vec3 position(0.0f);
    vec3 direction(0.0f, 0.0f, 1.0f);
    if (s.shape == EmitShape::Sphere) {
      direction = randomDirection(random_);
      // The cube root spreads points evenly through the volume: a draw of 0.125 lands at half the
      // radius, which encloses an eighth of the sphere.
      position = direction * (s.shapeRadius * std::cbrt(random_.value()));
    } else {
      // A point on the base disc; its direction leans out with its distance
      // from the axis, up to coneAngle at the rim.
      const float rho = std::sqrt(random_.value());
      const float a = random_.range(0.0f, 2.0f * kPi);
      const vec3 radial(std::cos(a), std::sin(a), 0.0f);
      position = radial * (rho * s.shapeRadius);
      // At rho 0.5 a 25 degree cone leans 12.5 degrees. With no radius all particles start at one
      // point, so a separate even draw picks the lean.
      const float lean = s.coneAngle * kDeg2Rad * (s.shapeRadius > 0.0f ? rho : random_.value());
      direction = vec3(0, 0, 1) * std::cos(lean) + radial * std::sin(lean);
    }
    EmittedParticle p;
    p.velocity = direction * s.startSpeed.pick(random_);
    p.position = position;
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along.
    if (s.space == SimulationSpace::World) {
      p.position = transform().transformPoint(position);
      p.velocity = transform().transformDirection(p.velocity);
    }
    // One draw blends all four channels, so the colour lies on the line between the two ends.
    // Equal ends take no random number.
    const float blend = s.startColor.min == s.startColor.max ? 0.0f : random_.value();
    p.startColor = s.startColor.min + (s.startColor.max - s.startColor.min) * blend;
    p.color = colorAt(p);
    p.size = s.startSize.pick(random_);
    p.rotation = s.startRotation.pick(random_);
    p.angularVelocity = s.angularVelocity.pick(random_);
    p.lifetime = s.startLifetime.pick(random_);
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f || !finite(dt)) return;
  if (!emitting_ && particles_.empty()) {  // idle: nothing to age, nothing to emit
    playing_ = false;
    return;
  }
  // Age and move the particles there are; the dead swap out with the last.
  const vec3 gravity = settings_.space == SimulationSpace::World
                           ? kGravity * settings_.gravityModifier
                           : transform().inverseTransformDirection(kGravity * settings_.gravityModifier);
  // The index stays put after a removal, because the particle swapped in from the back still needs
  // this frame's step. Particle order is therefore not kept.
  for (std::size_t i = 0; i < particles_.size();) {
    EmittedParticle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes first, so the move already uses this frame's gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.color = colorAt(p);
    ++i;
  }

  if (emitting_) {
    const ParticleSettings& s = settings_;
    // A one-shot emits by rate only for what is left of its cycle.
    const float emitting = s.looping ? dt : std::clamp(s.duration - cycleTime_, 0.0f, dt);
    // The carry keeps low rates exact: 10 a second at 0.016 s adds 0.16 a frame, so the seventh
    // frame reaches 1.12, spawns one and keeps 0.12.
    rateCarry_ += s.rateOverTime * emitting;
    const int byRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(byRate);
    spawn(byRate);
    cycleTime_ += dt;
    // burstDone_ limits the burst to once a cycle. Rate particles spawn first, so they take the
    // room when maxParticles is nearly reached.
    if (!burstDone_ && cycleTime_ >= s.burstTime && (s.looping || s.burstTime <= s.duration)) {
      burstDone_ = true;
      spawn(s.burstCount);
    }
    if (cycleTime_ >= s.duration) {
      if (s.looping) {
        // Keeps the overshoot so cycles do not drift: 1.05 s into a 1 s cycle becomes 0.05 s into
        // the next.
        cycleTime_ = std::fmod(cycleTime_, s.duration);
        burstDone_ = false;
      } else {
        emitting_ = false;
      }
    }
  }
  // Needed after emission too: a one-shot that ends here with no particles leaves the busy list,
  // so no later simulate call would clear playing_.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace eng
