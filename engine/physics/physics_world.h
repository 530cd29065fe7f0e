// PhysicsWorld: colliders, rigid bodies and trigger contacts of one scene.
//
// The frame loop calls simulate() once per frame with the frame's game time;
// it runs as many fixed steps of Time::fixedDeltaTime (0.02 s) as have
// accumulated, 0..n (at most one frame of maximumDeltaTime's worth; time
// beyond that is dropped rather than spiralling). One step, in order:
//   1. bodies      read every body's pose from its transform (code may have
//                  moved it), wake sleepers that were moved
//   2. shapes      world shapes of the colliders on bodies and of the static
//                  ones that were moved (a transform watcher tells), kept in
//                  order along x; pairs are looked for around the colliders
//                  on bodies only
//   3. velocities  gravity, forces, drag for awake dynamic bodies
//   4. contacts    solid contacts of dynamic bodies, solved with friction
//   5. positions   integrate, write poses back, put resting bodies to sleep
//   6. triggers    overlapping trigger pairs (at least one collider on a
//                  body), compared with the last step's
//   7. dispatch    onTriggerEnter / onTriggerExit, after the step
// Collider and Rigidbody register here from onEnable and leave in onDisable
// (found through scene.system<PhysicsWorld>()); leaving ends a collider's
// trigger pairs without exit calls. The world holds plain pointers to them
// only while they are registered, and detaches any left when it goes away.
// A steady step allocates nothing once its vectors have grown.
//
//     eng::PhysicsWorld world;               // outlives the scene's objects
//     scene.setSystem<eng::PhysicsWorld>(&world);
//     world.simulate(scene, scene.time().deltaTime);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/contact_solver.h"
#include "engine/physics/trigger_contacts.h"

namespace eng {

class Collider;
class Object;
class Rigidbody;
class Scene;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Runs the fixed steps that `gameDeltaTime` completes (non-finite or
  // negative times are ignored).
  void simulate(Scene& scene, float gameDeltaTime);
  // Exactly one fixed step, with its trigger dispatch.
  void step(Scene& scene);

  vec3 gravity() const { return gravity_; }
  void setGravity(vec3 g) { gravity_ = g; }
  // Baseline for benchmarks: test every pair instead of sorting and sweeping.
  // Same contacts and events, only slower.
  void setExhaustivePairs(bool exhaustive) { broadphase_.setExhaustive(exhaustive); }

  std::size_t colliderCount() const { return broadphase_.count(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t triggerPairCount() const { return triggers_.pairCount(); }
  std::size_t contactCount() const { return solver_.contactCount(); }

  // Registration, called by Collider and Rigidbody as they become live and
  // stop being live.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  // The body a registered collider belongs to, the setTrigger notice, and
  // the points an explosion needs.
  Rigidbody* bodyOf(const Collider& c);
  void colliderChanged() { attachmentsDirty_ = true; }
  // A registered collider's transform may have moved (its watcher).
  void noteMoved(Collider& c);
  vec3 centerOfMass(const Rigidbody& b);
  // Point of b's colliders nearest to p; false when p is inside one or b has none.
  bool nearestPointOnBody(const Rigidbody& b, vec3 p, vec3& nearest);

 private:
  void refreshAttachments();
  Rigidbody* nearestBody(const Collider& c) const;
  void attach(Collider& c);
  void reattachUnder(Object& o);
  void offerPrimary(Collider& c);
  void choosePrimary(Rigidbody& b);
  void refreshCollider(Collider& c, float dt);
  void readBodies(float dt);
  void refreshShapes(float dt);
  void findSolidPairs();
  bool wakeTouchedSleepers(float dt);
  void integrateVelocities(float dt);
  void solveContacts(float dt);
  void integratePositions(float dt);
  void findTriggerContacts();
  void wakeBodiesNear(const Bounds& region);

  Scene* scene_ = nullptr;
  vec3 gravity_{0.0f, -9.81f, 0.0f};
  float accumulator_ = 0.0f;
  Broadphase broadphase_;
  std::vector<Rigidbody*> bodies_;
  std::vector<ColliderPair> pairs_;
  LiveList<Collider> moved_;              // moved since the last step, and new ones; leaving is O(1)
  std::vector<Collider*> bodyColliders_;  // on bodies: refreshed every step, the sweeps start from them
  std::vector<Collider*> changed_;        // whose bounds this step set
  std::vector<Ref<Object>> reparented_;   // from the scene, being looked at
  ContactSolver solver_;
  TriggerContacts triggers_;
  std::uint32_t nextColliderId_ = 1;
  std::uint64_t seenHierarchy_ = 0;
  bool attachmentsDirty_ = true;
  bool refreshAll_ = true;  // after a full attachment pass every proxy is refreshed once
  bool busy_ = false;  // inside a step or its dispatch
};

}  // namespace eng
