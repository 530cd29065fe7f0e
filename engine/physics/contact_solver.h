// Contact solver: sequential impulses over the contact points of one step.
//
// Bodies enter as SolverBody (velocities, inverse mass and world inverse
// inertia); immovable partners (static colliders, kinematic and sleeping
// bodies) are index -1. Each contact point becomes a non-penetration
// constraint with Coulomb friction and a little restitution for impacts
// faster than 1 m/s. A gap (negative depth) lets the bodies close it within
// the step and no further, so fast bodies land on surfaces instead of
// sinking in. Penetration is removed by split impulses: a separate pseudo
// velocity that moves the bodies apart this step and is then forgotten, so
// pushing out adds no energy (no jitter, no popping). The world integrates
// positions with velocity + pseudo velocity. Vectors are reused across steps.
//
//     solver.clear();
//     int a = solver.addBody({.velocity = v, .invMass = 1 / m, .invInertia = ...});
//     solver.addContacts(a, -1, com, vec3(0), manifold, friction);
//     solver.solve(0.02f);
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/contacts.h"

namespace eng {

struct SolverBody {
  vec3 velocity{0.0f};
  vec3 angularVelocity{0.0f};
  vec3 pushVelocity{0.0f};  // split-impulse pseudo velocities
  vec3 pushAngularVelocity{0.0f};
  float invMass = 0.0f;
  mat3 invInertia{0.0f};
  bool touched = false;  // has at least one contact this step
};

class ContactSolver {
 public:
  ContactSolver();

  void clear();
  int addBody(const SolverBody& body);
  SolverBody& body(int index) { return bodies_[static_cast<std::size_t>(index)]; }
  // Contacts between bodies a and b (either may be -1), whose centres of mass
  // are comA and comB; normals point from b toward a.
  void addContacts(int a, int b, vec3 comA, vec3 comB, const ContactManifold& m, float friction);
  void solve(float dt);
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Constraint {
    int a;
    int b;
    vec3 rA;
    vec3 rB;
    vec3 normal;
    vec3 tangent1;
    vec3 tangent2;
    float depth;
    float friction;
    float normalMass;
    float tangentMass1;
    float tangentMass2;
    float targetSpeed;
    float normalImpulse;
    float tangentImpulse1;
    float tangentImpulse2;
    float pushImpulse;
  };

  vec3 velocityAt(int i, vec3 r) const;
  vec3 pushVelocityAt(int i, vec3 r) const;
  void apply(int i, vec3 impulse, vec3 r, float sign);
  void applyPush(int i, vec3 impulse, vec3 r, float sign);
  float effectiveMass(const Constraint& c, vec3 dir) const;

  std::vector<SolverBody> bodies_;
  std::vector<Constraint> contacts_;
};

}  // namespace eng
