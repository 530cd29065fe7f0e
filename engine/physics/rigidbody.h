// Rigidbody: makes an object and the colliders below it one moving body.
//
// Dynamic bodies are moved by the PhysicsWorld each fixed step (gravity,
// forces, contacts with solid colliders) and write their pose to the
// transform; code may still move the transform between steps (a runner moved
// by code stands on the ground and falls off edges). Kinematic bodies move
// only by their transform, push dynamic ones and report trigger contacts;
// the switch may be thrown at any time and clears the velocities. Centre of
// mass and inertia come from the first solid collider. A body at rest for
// half a second sleeps until pushed, moved, touched or left unsupported.
// Spin is capped at 7 rad/s. Registered with the world while live.
//
// addExplosionForce(force, c, radius, up, mode), with p the point of the
// body's colliders nearest to c (the centre of mass if c is inside the body):
//     d = |p - c|;  nothing if radius > 0 and d > radius
//     strength = force * (1 - d / radius)      (full force if radius <= 0)
//     dir = normalize(p - (c - (0, up, 0)))    (no push if p is that point)
//     addForceAtPosition(dir * strength, p, mode)
// In Force mode: velocity += dir * strength / mass * 0.02 s at the next step.
//
//     auto& rb = part.addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.isKinematic = true});
//     rb.setKinematic(false);
//     rb.addExplosionForce(5.0f, centre, 1.0f, 5.0f);
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, over the next fixed step (mass matters)
  Acceleration,    // metres per second squared, over the next step
  Impulse,         // newton seconds, at once (mass matters)
  VelocityChange,  // metres per second, at once
};

struct RigidbodyDesc {
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool freezeRotation = false;
};

class Rigidbody : public Component {
 public:
  // A mass that is not positive and finite, or negative drags, are repaired
  // (and reported once the body wakes, naming its object).
  explicit Rigidbody(RigidbodyDesc desc = {});
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);  // positive and finite, else refused with an error
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }
  float drag() const { return drag_; }
  float angularDrag() const { return angularDrag_; }
  // Keeps the rotation where the transform has it (a runner stays upright).
  bool freezeRotation() const { return freezeRotation_; }

  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  // World space; angular velocity in radians per second.
  vec3 velocity() const { return velocity_; }
  void setVelocity(vec3 v);
  vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(vec3 w);

  // Forces are ignored by kinematic bodies; they wake a sleeping one.
  void addForce(vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(vec3 force, vec3 position, ForceMode mode = ForceMode::Force);
  void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  void addExplosionForce(float force, vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  vec3 worldCenterOfMass() const;
  bool sleeping() const { return sleeping_; }
  void wakeUp();
  void sleep();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  bool acceptsForce(vec3 v, const char* what);
  void reportBadInput(const std::string& what);
  void clearMotion();

  float mass_;
  bool useGravity_;
  bool kinematic_;
  float drag_;
  float angularDrag_;
  bool freezeRotation_;
  std::string problem_;  // what the constructor repaired, reported in awake
  bool warnedBadInput_ = false;

  vec3 velocity_{0.0f};
  vec3 angularVelocity_{0.0f};
  // Accumulated until the next step: forces and torques act over it,
  // angular impulses need the inertia the step computes.
  vec3 force_{0.0f};
  vec3 torque_{0.0f};
  vec3 angularAcceleration_{0.0f};
  vec3 angularImpulse_{0.0f};

  PhysicsWorld* world_ = nullptr;
  Collider* primary_ = nullptr;  // first solid collider, set by the world
  bool sleeping_ = false;
  float restingTime_ = 0.0f;
  bool hasPose_ = false;  // the pose below was written or seen by a step
  vec3 stepPosition_{0.0f};
  quat stepRotation_{1, 0, 0, 0};
  // Scratch of the current step.
  bool movedByCode_ = false;
  vec3 codeVelocity_{0.0f};  // kinematic: how fast its code moved it
  vec3 com_{0.0f};
  vec3 comOffset_{0.0f};  // centre of mass from the origin, in the body's frame
  float reach_ = 0.0f;
  int solver_ = -1;
};

}  // namespace eng
