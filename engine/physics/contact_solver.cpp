/*
 * Corrects body velocities one contact point at a time, each correction reading the velocities
 * left by the one before. Bodies must be added before the contacts that name them, because their
 * masses are looked up by index at that moment, and solve comes last. It makes two rounds over the
 * same contact geometry and normal masses: one on real velocities with friction and bounce, one on
 * push velocities that only works on depth. Results stay in the bodies until the next clear.
 */
#include "engine/physics/contact_solver.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kVelocityIterations = 10;
constexpr int kPushIterations = 6;
constexpr float kRestitution = 0.1f;
constexpr float kBounceSpeed = 1.0f;   // slower impacts stick
constexpr float kAllowedDepth = 0.005f;  // left in, so resting contacts persist
constexpr float kPushRate = 0.2f;      // share of the depth removed per step
constexpr float kMaxPushSpeed = 5.0f;

// The helper axis switches when n leans toward x, since a cross product with a nearly parallel
// vector could not be normalized reliably. For n = (0, 1, 0) this gives (0, 0, -1) and (-1, 0, 0).
void tangentsOf(vec3 n, vec3& t1, vec3& t2) {
  const vec3 helper = std::fabs(n.x) < 0.57f ? vec3(1, 0, 0) : vec3(0, 1, 0);
  t1 = glm::normalize(glm::cross(n, helper));
  t2 = glm::cross(n, t1);
}

}  // namespace

ContactSolver::ContactSolver() {
  bodies_.reserve(64);
  contacts_.reserve(256);
}

void ContactSolver::clear() {
  bodies_.clear();
  contacts_.clear();
}

// The index holds until clear, but a reference from body() can dangle once a later push_back grows
// the vector.
int ContactSolver::addBody(const SolverBody& body) {
  bodies_.push_back(body);
  return static_cast<int>(bodies_.size()) - 1;
}

vec3 ContactSolver::velocityAt(int i, vec3 r) const {
  if (i < 0) return vec3(0.0f);
  const SolverBody& b = bodies_[static_cast<std::size_t>(i)];
  return b.velocity + glm::cross(b.angularVelocity, r);
}

vec3 ContactSolver::pushVelocityAt(int i, vec3 r) const {
  if (i < 0) return vec3(0.0f);
  const SolverBody& b = bodies_[static_cast<std::size_t>(i)];
  return b.pushVelocity + glm::cross(b.pushAngularVelocity, r);
}

void ContactSolver::apply(int i, vec3 impulse, vec3 r, float sign) {
  if (i < 0) return;
  SolverBody& b = bodies_[static_cast<std::size_t>(i)];
  b.velocity += sign * b.invMass * impulse;
  b.angularVelocity += sign * (b.invInertia * glm::cross(r, impulse));
}

void ContactSolver::applyPush(int i, vec3 impulse, vec3 r, float sign) {
  if (i < 0) return;
  SolverBody& b = bodies_[static_cast<std::size_t>(i)];
  b.pushVelocity += sign * b.invMass * impulse;
  b.pushAngularVelocity += sign * (b.invInertia * glm::cross(r, impulse));
}

// Impulse along unit vector dir that changes the relative speed by 1. Two bodies of mass 2 hit
// through their centres give k = 0.5 + 0.5, so 1; against an immovable partner the result is 2.
// When neither side can move it is 0, which cancels the impulses.
float ContactSolver::effectiveMass(const Constraint& c, vec3 dir) const {
  float k = 0.0f;
  if (c.a >= 0) {
    const SolverBody& b = bodies_[static_cast<std::size_t>(c.a)];
    const vec3 rn = glm::cross(c.rA, dir);
    k += b.invMass + glm::dot(rn, b.invInertia * rn);
  }
  if (c.b >= 0) {
    const SolverBody& b = bodies_[static_cast<std::size_t>(c.b)];
    const vec3 rn = glm::cross(c.rB, dir);
    k += b.invMass + glm::dot(rn, b.invInertia * rn);
  }
  return k > 1e-12f ? 1.0f / k : 0.0f;
}

void ContactSolver::addContacts(int a, int b, vec3 comA, vec3 comB, const ContactManifold& m, float friction) {
  if (a >= 0) bodies_[static_cast<std::size_t>(a)].touched = true;
  if (b >= 0) bodies_[static_cast<std::size_t>(b)].touched = true;
  for (int i = 0; i < m.count; ++i) {
    const ContactPoint& p = m.points[i];
    Constraint c{};
    c.a = a;
    c.b = b;
    c.rA = p.position - comA;
    c.rB = p.position - comB;
    c.normal = p.normal;
    tangentsOf(p.normal, c.tangent1, c.tangent2);
    c.depth = p.depth;
    c.friction = friction;
    c.normalMass = effectiveMass(c, c.normal);
    c.tangentMass1 = effectiveMass(c, c.tangent1);
    c.tangentMass2 = effectiveMass(c, c.tangent2);
    contacts_.push_back(c);
  }
}

void ContactSolver::solve(float dt) {
  for (Constraint& c : contacts_) {
    // Negative while closing, as the normal points from b to a. Targets are fixed before the
    // iterations, which would otherwise wipe out the impact speed: an approach of -4 asks for a
    // rebound of 0.4.
    const float approach = glm::dot(velocityAt(c.a, c.rA) - velocityAt(c.b, c.rB), c.normal);
    if (c.depth < 0.0f) {
      c.targetSpeed = c.depth / dt;  // may close the gap, not more
    } else {
      c.targetSpeed = approach < -kBounceSpeed ? -kRestitution * approach : 0.0f;
    }
  }
  for (int it = 0; it < kVelocityIterations; ++it) {
    for (Constraint& c : contacts_) {
      const vec3 dv = velocityAt(c.a, c.rA) - velocityAt(c.b, c.rB);
      const float vn = glm::dot(dv, c.normal);
      // The running total is clamped, not the increment, so a later pass can take back an earlier
      // excess: a total of 3 with a correction of -5 ends at 0 and applies -3.
      const float total = std::max(c.normalImpulse + (c.targetSpeed - vn) * c.normalMass, 0.0f);
      const float dn = total - c.normalImpulse;
      c.normalImpulse = total;
      apply(c.a, c.normal * dn, c.rA, 1.0f);
      apply(c.b, c.normal * dn, c.rB, -1.0f);

      const float limit = c.friction * c.normalImpulse;
      // Reads the velocity afresh because the normal impulse, and for the second tangent the first
      // one, has just changed it.
      auto rub = [&](vec3 t, float mass, float& accumulated) {
        const float vt = glm::dot(velocityAt(c.a, c.rA) - velocityAt(c.b, c.rB), t);
        const float next = std::clamp(accumulated - vt * mass, -limit, limit);
        const float d = next - accumulated;
        accumulated = next;
        apply(c.a, t * d, c.rA, 1.0f);
        apply(c.b, t * d, c.rB, -1.0f);
      };
      rub(c.tangent1, c.tangentMass1, c.tangentImpulse1);
      rub(c.tangent2, c.tangentMass2, c.tangentImpulse2);
    }
  }
  for (int it = 0; it < kPushIterations; ++it) {
    for (Constraint& c : contacts_) {
      // With depth 0.055 and dt 0.02 this asks for 0.2 * 0.05 / 0.02 = 0.5, a shift of 0.01 in the
      // step.
      const float wanted = std::min(kPushRate * std::max(c.depth - kAllowedDepth, 0.0f) / dt, kMaxPushSpeed);
      if (wanted <= 0.0f && c.pushImpulse <= 0.0f) continue;
      const float vn = glm::dot(pushVelocityAt(c.a, c.rA) - pushVelocityAt(c.b, c.rB), c.normal);
      const float total = std::max(c.pushImpulse + (wanted - vn) * c.normalMass, 0.0f);
      const float d = total - c.pushImpulse;
      c.pushImpulse = total;
      applyPush(c.a, c.normal * d, c.rA, 1.0f);
      applyPush(c.b, c.normal * d, c.rB, -1.0f);
    }
  }
}

}  // namespace eng
