// ParticleSystem: emits, moves and ages particles for the renderer to draw.
//
// While playing, emission runs in cycles of `duration`: `burstCount`
// particles at `burstTime` into each cycle plus `rateOverTime` a second; a
// one-shot stops emitting after one cycle. stop() ends emission and lets
// live particles finish; clear() removes them at once. Particles start on
// the shape (sphere: inside it, flying outward; cone: on its base disc,
// along local +z within coneAngle), fall with gravityModifier x 9.81 and
// die at their lifetime; colorOverLifetime multiplies the start colour by a
// gradient from white to endColor. `material` is the renderer's look id
// and a tint.
//
// eng::AnimSystem simulates each live system with work once per frame in
// game time; an inactive one is frozen, an idle one costs nothing. Storage for maxParticles is made up front, so
// simulating never allocates. Random numbers come from the system's own
// sequence, never the game's. Positions are local (they travel with the
// object) or world; toWorld() maps them to world either way.
//
//     auto& fx = coin.addComponent<eng::ParticleSystem>(eng::ParticleSettings{
//         .duration = 1, .looping = false, .rateOverTime = 0, .burstCount = 12,
//         .startLifetime = {0.4f, 0.8f}, .startSpeed = 3, .startSize = 0.15f,
//         .playOnAwake = false});
//     fx.play();
//     for (const eng::EmittedParticle& p : fx.particles()) ...   // renderer
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/live_list.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace eng {

class AnimSystem;

// A constant, or a value picked uniformly between two constants per particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor): `.startSize = 0.2f`
  FloatRange(float a, float b) : min(a), max(b) {}
  float pick(Random& random) const { return min == max ? min : random.range(min, max); }
};

// A colour, or one blended at random between two colours per particle.
struct ColorRange {
  vec4 min{1.0f};
  vec4 max{1.0f};
  ColorRange() = default;
  ColorRange(vec4 c) : min(c), max(c) {}  // NOLINT(google-explicit-constructor)
  ColorRange(vec4 a, vec4 b) : min(a), max(b) {}
};

enum class EmitShape : unsigned char { Sphere, Cone };
enum class SimulationSpace : unsigned char { Local, World };

struct ParticleMaterial {
  int id = 0;          // the renderer's look (its own table)
  vec4 tint{1.0f};     // multiplies every particle's colour
  bool operator==(const ParticleMaterial&) const = default;
};

struct ParticleSettings {
  float duration = 5.0f;      // seconds of one emission cycle
  bool looping = true;
  float rateOverTime = 10.0f;  // particles a second while emitting
  int burstCount = 0;          // particles at burstTime into each cycle
  float burstTime = 0.0f;
  FloatRange startLifetime{5.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{1.0f};
  FloatRange startRotation{0.0f};    // degrees about the view axis
  FloatRange angularVelocity{0.0f};  // degrees a second
  ColorRange startColor;
  bool colorOverLifetime = false;
  vec4 endColor{1, 1, 1, 0};
  float gravityModifier = 0.0f;
  EmitShape shape = EmitShape::Cone;
  float shapeRadius = 1.0f;
  float coneAngle = 25.0f;  // degrees from local +z at the rim of the cone's base
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;  // plays each time the system becomes live
  ParticleMaterial material;
  std::uint32_t randomSeed = 0;  // 0: a sequence of its own
};

struct EmittedParticle {
  vec3 position{0.0f};
  vec3 velocity{0.0f};
  vec4 startColor{1.0f};
  vec4 color{1.0f};
  float size = 1.0f;
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem final : public Component {
 public:
  static constexpr int kMaxParticlesLimit = 100000;

  explicit ParticleSystem(ParticleSettings settings = {});

  // Starts emitting from the start of a cycle (bursts fire again); nothing
  // changes while it is already emitting.
  void play();
  // Stops emitting; live particles finish their lives.
  void stop();
  // Removes every particle at once; emission goes on if playing.
  void clear();
  // Emits n particles now, playing or not (up to maxParticles).
  void emit(int n);

  // True from play() until stop(), or, for a one-shot, until its cycle has
  // ended and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or any particle still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Emitting or any particle still alive: what a frame has to simulate.
  bool hasWork() const { return emitting_ || !particles_.empty(); }

  std::span<const EmittedParticle> particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  // Maps particle positions to world space (the object's matrix in Local space).
  mat4 toWorld() const;

  const ParticleSettings& settings() const { return settings_; }
  // Bad values are reported and replaced by sound ones; live particles past
  // a smaller maxParticles are dropped.
  void setSettings(ParticleSettings settings);
  const ParticleMaterial& material() const { return settings_.material; }
  void setMaterial(ParticleMaterial material) { settings_.material = material; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  // One frame; called by AnimSystem with the game frame time.
  void simulate(float dt);

 private:
  friend class AnimSystem;
  void spawn(int n);
  void noteWork();
  // Seeds the sequence: from the settings, else the scene's next own seed.
  void seed();
  vec4 colorAt(const EmittedParticle& p) const;

  ParticleSettings settings_;
  std::vector<EmittedParticle> particles_;
  Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDone_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
  AnimSystem* system_ = nullptr;  // set when it joins one, in awake
  bool awake_ = false;            // seeded from its scene (a constructor has none yet)
  bool busy_ = false;             // in the system's list of those with work
  LiveSlot<ParticleSystem> live_;  // in the scene's list while live, for the render walk
};

}  // namespace eng
