/*
 * Holds a body's settings, velocities and pending loads between fixed steps, and filters what
 * callers may put into them. Pushes pass one gate that turns away non-finite vectors and kinematic
 * bodies and wakes the body. Impulses and velocity changes then alter the linear velocity at once,
 * while forces and torques add up until the world's step. An explosion is reduced to a force at a
 * point, which splits into a linear push and a moment about the centre of mass.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/printable.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Joins several repairs into one message, so a bad mass and a bad drag are logged together as
// "mass ...; drag ...".
void append(std::string& to, const std::string& what) {
  if (!to.empty()) to += "; ";
  to += what;
}

}  // namespace

Rigidbody::Rigidbody(RigidbodyDesc desc)
    : mass_(desc.mass),
      useGravity_(desc.useGravity),
      kinematic_(desc.isKinematic),
      drag_(desc.drag),
      angularDrag_(desc.angularDrag),
      freezeRotation_(desc.freezeRotation) {
  // Mass is a divisor in addForce, so a zero or NaN let through here would make velocity_
  // non-finite.
  if (!(std::isfinite(mass_) && mass_ > 0.0f)) {
    append(problem_, "mass " + printableNumber(mass_) + " is not a positive number, using 1");
    mass_ = 1.0f;
  }
  if (!(std::isfinite(drag_) && drag_ >= 0.0f)) {
    append(problem_, "drag " + printableNumber(drag_) + " is not zero or positive, using 0");
    drag_ = 0.0f;
  }
  if (!(std::isfinite(angularDrag_) && angularDrag_ >= 0.0f)) {
    append(problem_, "angular drag " + printableNumber(angularDrag_) + " is not zero or positive, using 0.05");
    angularDrag_ = 0.05f;
  }
}

// The world's body list holds plain pointers, so a body still registered at this point must leave
// it or a dangling entry remains.
Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::awake() {
  if (problem_.empty()) return;
  logError("Rigidbody on '" + object().name() + "': " + problem_);
  problem_.clear();
}

void Rigidbody::onEnable() {
  if (auto* world = scene().system<PhysicsWorld>()) world->addBody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

// Unlike the constructor, which falls back to 1, a refused value leaves the current mass in place.
void Rigidbody::setMass(float mass) {
  if (!(std::isfinite(mass) && mass > 0.0f)) {
    logError("Rigidbody on '" + object().name() + "': mass " + printableNumber(mass) +
             " refused, it must be a positive number");
    return;
  }
  mass_ = mass;
}

// Pending loads go too, otherwise a force queued before a sleep or a kinematic switch would still
// act at a later step.
void Rigidbody::clearMotion() {
  velocity_ = angularVelocity_ = vec3(0.0f);
  force_ = torque_ = angularAcceleration_ = angularImpulse_ = vec3(0.0f);
}

void Rigidbody::setKinematic(bool kinematic) {
  // Repeating the current state must not reach clearMotion(), which would stop a moving body.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Neither a body taken over by code nor one handed back keeps old momentum.
  clearMotion();
  wakeUp();
}

void Rigidbody::reportBadInput(const std::string& what) {
  if (warnedBadInput_) return;  // once per body: a bad value tends to repeat every frame
  warnedBadInput_ = true;
  logError("Rigidbody on '" + object().name() + "': " + what + ", ignored");
}

// The finite check comes before the kinematic one, so bad input is reported for kinematic bodies
// too. Only an accepted push wakes the body.
bool Rigidbody::acceptsForce(vec3 v, const char* what) {
  if (!finite(v)) {
    reportBadInput(std::string(what) + " is not a finite vector");
    return false;
  }
  if (kinematic_) return false;
  wakeUp();
  return true;
}

void Rigidbody::setVelocity(vec3 v) {
  if (!finite(v)) {
    // Called just for its report: v is known to be non-finite here, so it cannot be accepted.
    acceptsForce(v, "velocity");
    return;
  }
  velocity_ = v;
  wakeUp();
}

void Rigidbody::setAngularVelocity(vec3 w) {
  if (!finite(w)) {
    acceptsForce(w, "angular velocity");
    return;
  }
  angularVelocity_ = freezeRotation_ ? vec3(0.0f) : w;
  wakeUp();
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
  if (!acceptsForce(force, "force")) return;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    // Scaled by mass so that the force sum has one unit: acceleration 3 on mass 2 adds 6.
    case ForceMode::Acceleration: force_ += force * mass_; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
}

void Rigidbody::addForceAtPosition(vec3 force, vec3 position, ForceMode mode) {
  if (!finite(position)) {
    acceptsForce(position, "force position");
    return;
  }
  if (!acceptsForce(force, "force")) return;
  const vec3 arm = position - worldCenterOfMass();
  // Acceleration and velocity change act as if the body weighed 1.
  const float scale = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.0f;
  // Takes the unscaled force because addForce applies the mass itself; only the moment below needs
  // scale.
  addForce(force, mode);
  const vec3 moment = glm::cross(arm, force * scale);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    torque_ += moment;
  } else {
    angularImpulse_ += moment;
  }
}

void Rigidbody::addTorque(vec3 torque, ForceMode mode) {
  if (!acceptsForce(torque, "torque")) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
  }
}

void Rigidbody::addExplosionForce(float force, vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !finite(position)) {
    reportBadInput("explosion with a value that is not a finite number");
    return;
  }
  if (kinematic_) return;
  vec3 at = worldCenterOfMass();
  vec3 nearest;
  if (world_ && world_->nearestPointOnBody(*this, position, nearest)) at = nearest;
  const float distance = glm::length(at - position);
  if (radius > 0.0f && distance > radius) return;
  // With force 5, radius 2 and distance 0.5 this gives 5 * (1 - 0.25) = 3.75. The return above
  // keeps the factor from going negative.
  const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  const vec3 away = at - (position - vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(away);
  // A near-zero vector has no usable direction, and dividing by len would blow up.
  if (len < 1e-6f) return;
  addForceAtPosition(away * (strength / len), at, mode);
}

vec3 Rigidbody::worldCenterOfMass() const {
  if (world_) return world_->centerOfMass(*this);
  return transform().position();
}

void Rigidbody::wakeUp() {
  sleeping_ = false;
  // Rest has to build up again from zero before the body can fall asleep.
  restingTime_ = 0.0f;
}

void Rigidbody::sleep() {
  if (kinematic_) return;
  sleeping_ = true;
  restingTime_ = 0.0f;
  clearMotion();
}

}  // namespace eng
