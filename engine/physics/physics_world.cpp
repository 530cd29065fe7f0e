/*
 * Advances rigid bodies in fixed steps and reports trigger overlaps, keeping the links between
 * colliders, bodies and the broad phase. simulate turns frame time into whole steps, and step runs
 * the phases in a set order: attachments, body poses, shapes, pairs, velocities, contacts,
 * positions, triggers. The phases hand data on through shared state: readBodies leaves each body's
 * centre of mass and reach, refreshShapes turns these into proxy flags and bounds, and solver_
 * holds velocities until integratePositions writes them back. Attachments are brought up to date
 * lazily, so a query between steps sees the current hierarchy.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/geometry.h"
#include "engine/physics/overlap.h"
#include "engine/physics/rigidbody.h"

namespace eng {
namespace {

constexpr float kDefaultStep = 0.02f;
constexpr float kContactSlack = 0.02f;  // contacts are looked for this far apart
constexpr float kFriction = 0.6f;
constexpr float kSleepSpeed = 0.1f;  // m/s
constexpr float kSleepSpin = 0.2f;   // rad/s
constexpr float kTimeToSleep = 0.5f;
constexpr float kMaxSpin = 7.0f;  // rad/s, as the engine the game was tuned on
// A kinematic body moved this far or farther in one step pushes nothing; readBodies compares the
// squared distance.
constexpr float kTeleport = 2.0f;  // m per step

// Zero, negative, NaN and infinite settings all fall back to the default step. The message is
// logged once per process, since this runs at every simulate and step.
float fixedStep(const Scene& scene) {
  const float h = scene.time().fixedDeltaTime;
  if (std::isfinite(h) && h > 0.0f) return h;
  static bool reported = false;
  if (!reported) {
    reported = true;
    logError("physics: fixedDeltaTime must be a positive number, stepping by 0.02 s");
  }
  return kDefaultStep;
}

Bounds grown(const Bounds& b, float by) { return {b.min - vec3(by), b.max + vec3(by)}; }

bool restingSpeed(vec3 v, vec3 w) {
  return glm::dot(v, v) < kSleepSpeed * kSleepSpeed && glm::dot(w, w) < kSleepSpin * kSleepSpin;
}

// World inverse inertia of a body of `mass` shaped like `s`.
mat3 inverseInertia(const WorldShape& s, float mass) {
  // Scales with mass so that a flat box or a zero radius cannot divide by zero. For mass 2 the
  // floor is 2e-6, which caps the inverse at 500000.
  const float floor = 1e-6f * mass;
  switch (s.kind) {
    case ColliderShape::Box: {
      const vec3 f = s.halfExtents * 2.0f;
      // Solid box inertia per local axis: a unit cube of mass 12 gives (1 + 1) * 12 / 12 = 2 on
      // each axis, so an inverse of 0.5.
      const vec3 i = vec3(f.y * f.y + f.z * f.z, f.x * f.x + f.z * f.z, f.x * f.x + f.y * f.y) * (mass / 12.0f);
      const mat3 inv(vec3(1.0f / std::max(i.x, floor), 0, 0), vec3(0, 1.0f / std::max(i.y, floor), 0),
                     vec3(0, 0, 1.0f / std::max(i.z, floor)));
      // Turns the diagonal local tensor into world space; it must be rebuilt whenever the body has
      // rotated.
      return s.axes * inv * glm::transpose(s.axes);
    }
    case ColliderShape::Sphere:
      return mat3(1.0f / std::max(0.4f * mass * s.radius * s.radius, floor));
    case ColliderShape::Capsule: {
      const vec3 axis = s.p1 - s.p0;
      const float len = glm::length(axis);
      const float r2 = s.radius * s.radius;
      if (len < 1e-6f) return mat3(1.0f / std::max(0.4f * mass * r2, floor));
      const vec3 u = axis / len;
      // The capsule is approximated by a solid cylinder of its full height, caps included. Mass
      // 12, radius 0.5 and a core of length 1 give a height of 2, an inertia of 1.5 along the axis
      // and 4.75 across it.
      const float whole = len + 2.0f * s.radius;
      const float along = std::max(0.5f * mass * r2, floor);
      const float across = std::max(mass * (3.0f * r2 + whole * whole) / 12.0f, floor);
      const mat3 uu = glm::outerProduct(u, u);
      return (mat3(1.0f) - uu) * (1.0f / across) + uu * (1.0f / along);
    }
  }
  return mat3(0.0f);
}

// Gives a body without a solid collider some inertia to spin with. Only the fields inverseInertia
// reads for a sphere, plus the centre and end points, are filled in, so it is not meant for
// collision tests.
WorldShape defaultBodyShape(vec3 at) {
  WorldShape s;
  s.kind = ColliderShape::Sphere;
  s.center = s.p0 = s.p1 = at;
  s.radius = 0.5f;
  return s;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  bodies_.reserve(64);
  pairs_.reserve(256);
  moved_.reserve(256);
  for (auto* list : {&bodyColliders_, &changed_}) list->reserve(256);
}

// Colliders and bodies can outlive the world, and their own teardown calls back through world_
// when it is set. Clearing the back pointers here keeps them from reaching a destroyed world.
PhysicsWorld::~PhysicsWorld() {
  moved_.clear();
  for (BroadphaseProxy& p : broadphase_.proxies()) {
    if (!p.collider) continue;
    p.collider->transform_->removeWatcher(*p.collider);
    p.collider->world_ = nullptr;
    p.collider->body_ = nullptr;
    p.collider->proxy_ = -1;
    p.collider->triggerPairs_ = 0;
  }
  for (Rigidbody* b : bodies_) {
    b->world_ = nullptr;
    b->primary_ = nullptr;
  }
}

// ---- registration ---------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.transform_ = &c.transform();
  c.body_ = nullptr;
  c.shapeFresh_ = false;
  c.id_ = nextColliderId_++;
  broadphase_.add(c);
  c.transform_->addWatcher(c);
  noteMoved(c);
  scene_ = &c.scene();
  // With a full pass pending, refreshAttachments will attach this collider along with the others,
  // so it is attached here only when the lists are current.
  if (!attachmentsDirty_) attach(c);
}

void PhysicsWorld::noteMoved(Collider& c) {
  // A non-negative movedAt_ means it is already listed, so many moves between two steps cost one
  // entry.
  if (c.movedAt_ < 0) moved_.join(c, c.movedAt_);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.world_ != this) return;
  broadphase_.remove(c);
  c.transform_->removeWatcher(c);
  if (c.movedAt_ >= 0) moved_.leave(c.movedAt_);
  triggers_.forget(c);
  if (Rigidbody* b = c.body_) {
    // Must come before choosePrimary, which walks this list and could otherwise pick the departing
    // collider again.
    std::erase(bodyColliders_, &c);
    if (b->primary_ == &c) choosePrimary(*b);
  }
  // Whatever rested on a solid collider must fall now.
  if (!c.desc_.isTrigger && c.shapeFresh_) wakeBodiesNear(c.shape_.bounds);
  c.world_ = nullptr;
  c.body_ = nullptr;
  c.shapeFresh_ = false;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.world_ == this) return;
  bodies_.push_back(&b);
  b.world_ = this;
  b.primary_ = nullptr;
  // Makes readBodies treat the first pose as new: there is no earlier pose to measure a speed
  // from, so the code velocity stays zero.
  b.hasPose_ = false;
  b.wakeUp();
  scene_ = &b.scene();
  // Colliders registered earlier, on this object or below it, may now belong to this body.
  attachmentsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.world_ != this) return;
  std::erase(bodies_, &b);
  // Its colliders leave the list with their body: one that is destroyed
  // before the next attachment pass must not stay behind in it.
  std::erase_if(bodyColliders_, [&b](Collider* c) {
    if (c->body_ != &b) return false;
    c->body_ = nullptr;
    return true;
  });
  b.world_ = nullptr;
  b.primary_ = nullptr;
  // The freed colliders may still have another body further up the hierarchy; the full pass finds
  // it.
  attachmentsDirty_ = true;
}

// Judges each sleeper by its primary collider's last refreshed bounds. The 0.1 margin catches
// bodies resting with a small gap: with a support whose top is at y = 1, a sleeper whose bounds
// start at 1.05 still wakes.
void PhysicsWorld::wakeBodiesNear(const Bounds& region) {
  const Bounds near = grown(region, 0.1f);
  for (Rigidbody* b : bodies_) {
    if (b->sleeping_ && b->primary_ && b->primary_->shapeFresh_ && near.overlaps(b->primary_->shape_.bounds)) {
      b->wakeUp();
    }
  }
}

// ---- lookups ----------------------------------------------------------------

void PhysicsWorld::refreshAttachments() {
  if (!scene_) return;
  if (!attachmentsDirty_ && scene_->hierarchyVersion() == seenHierarchy_) return;
  seenHierarchy_ = scene_->hierarchyVersion();
  reparented_.clear();
  const bool listed = scene_->takeReparented(reparented_);
  if (!attachmentsDirty_ && listed) {
    // Only colliders under a moved object can have changed bodies.
    for (const Ref<Object>& moved : reparented_) {
      if (Object* o = moved.get()) reattachUnder(*o);
    }
    return;
  }
  attachmentsDirty_ = false;
  // Both resets must precede attach, which appends without looking for duplicates and lets an
  // existing primary compete with the new candidates.
  for (Rigidbody* b : bodies_) b->primary_ = nullptr;
  bodyColliders_.clear();
  for (BroadphaseProxy& p : broadphase_.proxies()) {
    if (p.collider) attach(*p.collider);
  }
  refreshAll_ = true;  // flags and bounds follow the new bodies
}

// Starts at the collider's own object and climbs. Bodies that are released or not registered with
// this world are passed over, so the collider can attach to one further up.
Rigidbody* PhysicsWorld::nearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->object().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && !rb->isReleased() && rb->world_ == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::reattachUnder(Object& o) {
  for (const auto& comp : o.components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || c->world_ != this) continue;
    Rigidbody* was = c->body_;
    Rigidbody* now = nearestBody(*c);
    if (now == was) continue;
    if (was) std::erase(bodyColliders_, c);
    // Set before either primary is chosen: offerPrimary reads the new body from it, and
    // choosePrimary for the old body uses it to leave this collider out.
    c->body_ = now;
    if (now) {
      bodyColliders_.push_back(c);
      offerPrimary(*c);
    }
    if (was && was->primary_ == c) choosePrimary(*was);
    noteMoved(*c);  // its flags follow at the next step
  }
  for (Transform* child : o.transform().children()) reattachUnder(child->object());
}

void PhysicsWorld::attach(Collider& c) {
  c.body_ = nearestBody(c);
  if (!c.body_) return;
  bodyColliders_.push_back(&c);
  offerPrimary(c);
}

// The body's own object's collider first, then the one registered first.
void PhysicsWorld::offerPrimary(Collider& c) {
  if (c.desc_.isTrigger) return;
  Collider*& primary = c.body_->primary_;
  const auto own = [](const Collider& x) { return &x.object() == &x.body_->object(); };
  // Ranking by own object and then by lowest id makes the result independent of the order of
  // offers. A child's collider with id 3 loses to the body's own with id 7, but beats another
  // child's with id 5.
  if (!primary || (own(c) && !own(*primary)) || (own(c) == own(*primary) && c.id_ < primary->id_)) primary = &c;
}

void PhysicsWorld::choosePrimary(Rigidbody& b) {
  // offerPrimary only ever replaces a primary with a better one, so the old choice has to be
  // dropped first.
  b.primary_ = nullptr;
  for (Collider* c : bodyColliders_) {
    if (c->body_ == &b) offerPrimary(*c);
  }
}

Rigidbody* PhysicsWorld::bodyOf(const Collider& c) {
  refreshAttachments();
  return c.body_;
}

vec3 PhysicsWorld::centerOfMass(const Rigidbody& b) {
  refreshAttachments();
  if (b.primary_) return b.primary_->transform().transformPoint(b.primary_->desc_.center);
  return b.transform().position();
}

// Uses shapes built from the transforms as they are now, not those of the last step. False means
// no colliders or a point inside one; nearest may already hold another collider's point by then.
bool PhysicsWorld::nearestPointOnBody(const Rigidbody& b, vec3 p, vec3& nearest) {
  refreshAttachments();
  bool found = false;
  float best = 0.0f;
  for (const Collider* on : bodyColliders_) {
    const Collider& c = *on;
    if (c.body_ != &b) continue;
    const vec3 q = closestPointOnShape(c.worldShape(), p);
    const float d2 = glm::dot(q - p, q - p);
    if (d2 < 1e-12f) return false;  // inside the body
    if (!found || d2 < best) {
      found = true;
      best = d2;
      nearest = q;
    }
  }
  return found;
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::simulate(Scene& scene, float gameDeltaTime) {
  if (busy_) {
    logError("physics: simulate called from inside a trigger callback; ignored");
    return;
  }
  if (!std::isfinite(gameDeltaTime) || gameDeltaTime <= 0.0f) return;
  const float h = fixedStep(scene);
  const float longest = std::isfinite(scene.time().maximumDeltaTime) ? scene.time().maximumDeltaTime : 1.0f;
  // Bounds the work of one call: a longest frame of 0.33 s at 0.02 s steps gives ceil(16.5) + 1 =
  // 18 steps.
  const int maxSteps = std::clamp(static_cast<int>(std::ceil(longest / h)) + 1, 1, 1000);
  // The remainder carries over: 0.05 s at 0.02 s steps runs two steps and keeps about 0.01 s for
  // the next call.
  accumulator_ += gameDeltaTime;
  int steps = 0;
  // The small tolerance keeps a frame of exactly one step from losing it to rounding.
  while (accumulator_ >= h * 0.9999f) {
    if (steps++ == maxSteps) {
      // Time beyond the limit is dropped, so one slow frame does not leave a backlog for the
      // following ones.
      accumulator_ = 0.0f;
      break;
    }
    accumulator_ -= h;
    step(scene);
  }
  // The tolerance above can take the last step slightly early and leave a tiny negative remainder.
  accumulator_ = std::max(accumulator_, 0.0f);
}

void PhysicsWorld::step(Scene& scene) {
  if (busy_) {
    logError("physics: step called from inside a trigger callback; ignored");
    return;
  }
  busy_ = true;
  scene_ = &scene;
  const float dt = fixedStep(scene);
  // 1. Bodies.
  refreshAttachments();
  readBodies(dt);
  // 2. Shapes and broad phase.
  refreshShapes(dt);
  findSolidPairs();
  if (wakeTouchedSleepers(dt)) {
    // Sleepers were refreshed with no reach and no moving flag, so their pairs with static
    // neighbours are missing. Both passes are repeated before the solver needs those contacts.
    refreshShapes(dt);
    findSolidPairs();
  }
  // 3-5. Velocities, contacts, positions.
  integrateVelocities(dt);
  solveContacts(dt);
  integratePositions(dt);
  // 6-7. Trigger contacts, dispatched after the step.
  findTriggerContacts();
  // busy_ is still set here, so a callback that calls simulate or step is refused instead of
  // re-entering the step.
  triggers_.dispatch();
  busy_ = false;
}

void PhysicsWorld::readBodies(float dt) {
  for (Rigidbody* b : bodies_) {
    const Transform& t = b->transform();
    const vec3 pos = t.position();
    const quat rot = t.rotation();
    const vec3 shift = pos - b->stepPosition_;
    // Compares with the pose the last step left behind, so a difference means something else moved
    // the body. The absolute value is needed because a quaternion and its negative are the same
    // rotation.
    b->movedByCode_ = !b->hasPose_ || glm::dot(shift, shift) > 1e-10f ||
                      std::fabs(glm::dot(rot, b->stepRotation_)) < 1.0f - 1e-7f;
    // A kinematic body pushes with the speed of its code's moves; a jump of
    // metres in one step is a teleport and pushes nothing.
    b->codeVelocity_ = vec3(0.0f);
    // A shift of 0.1 m in a 0.02 s step becomes 5 m/s.
    if (b->kinematic_ && b->hasPose_ && glm::dot(shift, shift) < kTeleport * kTeleport) b->codeVelocity_ = shift / dt;
    b->hasPose_ = true;
    b->stepPosition_ = pos;
    b->stepRotation_ = rot;
    b->solver_ = -1;
    if (b->movedByCode_ && !b->kinematic_) b->wakeUp();
    const Collider* primary = b->primary_;
    b->com_ = primary ? primary->transform().transformPoint(primary->desc_.center) : pos;
    // Kept in the body's own frame so that integratePositions can recover the origin from the
    // centre of mass after turning.
    b->comOffset_ = glm::inverse(rot) * (b->com_ - pos);
    b->reach_ = 0.0f;
    if (!b->kinematic_ && !b->sleeping_) {
      const float pull = (b->useGravity_ ? glm::length(gravity_) : 0.0f) + glm::length(b->force_) / b->mass_;
      // Farthest expected travel plus slack: 5 m/s under a pull of 10 m/s² for 0.02 s gives (5 +
      // 0.2) * 0.02 + 0.02 = 0.124 m.
      b->reach_ = (glm::length(b->velocity_) + pull * dt) * dt + kContactSlack;
    }
  }
}

void PhysicsWorld::refreshShapes(float dt) {
  changed_.clear();
  if (refreshAll_) {
    refreshAll_ = false;
    for (BroadphaseProxy& p : broadphase_.proxies()) {
      if (p.collider) changed_.push_back(p.collider);
    }
  } else {
    for (Collider* c : moved_) {
      if (c && !c->body_) changed_.push_back(c);  // those on bodies come next anyway
    }
    changed_.insert(changed_.end(), bodyColliders_.begin(), bodyColliders_.end());
  }
  moved_.clear();
  for (Collider* c : changed_) refreshCollider(*c, dt);
  broadphase_.place(changed_);
}

void PhysicsWorld::refreshCollider(Collider& c, float dt) {
  {
    const mat4& m = c.transform_->localToWorldMatrix();
    // An unchanged matrix keeps the old shape, which spares resting bodies the rebuild at each
    // step.
    if (!c.shapeFresh_ || m != c.shapeMatrix_) {
      c.shape_ = makeWorldShape(c.desc_, m);
      c.shapeMatrix_ = m;
      c.shapeFresh_ = true;
    }
    std::uint8_t flags = c.desc_.isTrigger ? kProxyTrigger : 0;
    float reach = 0.0f;
    if (const Rigidbody* b = c.body_) {
      flags |= kProxyOnBody;
      if (!c.desc_.isTrigger && !b->kinematic_ && !b->sleeping_) {
        flags |= kProxyMovingSolid;
        // Half the bounds' diagonal limits how far spin can carry a point: for a size of (2, 2, 1)
        // it is 1.5, so 2 rad/s over 0.02 s adds 0.06 m.
        const float corner = 0.5f * glm::length(c.shape_.bounds.size());
        reach = b->reach_ + glm::length(b->angularVelocity_) * dt * corner;
      } else if (!c.desc_.isTrigger && b->kinematic_ && b->movedByCode_) {
        flags |= kProxyPusher;
      }
    }
    c.reach_ = reach;
    BroadphaseProxy& p = broadphase_.proxy(c);
    p.flags = flags;
    // Grown by the same reach that solveContacts uses as its margin, so near misses within that
    // margin still arrive as pairs.
    p.bounds = reach > 0.0f ? grown(c.shape_.bounds, reach) : c.shape_.bounds;
  }
}

void PhysicsWorld::findSolidPairs() {
  pairs_.clear();
  // Pairs without a moving solid or a pusher are left out, so sleeping and static colliders cost
  // nothing among themselves. Pushers are included because they can wake sleepers.
  broadphase_.findPairs(pairs_, bodyColliders_, [](std::uint8_t a, std::uint8_t b) {
    return ((a | b) & (kProxyMovingSolid | kProxyPusher)) != 0 && ((a | b) & kProxyTrigger) == 0;
  });
}

bool PhysicsWorld::wakeTouchedSleepers(float dt) {
  // An awake body that has nearly settled does not count, otherwise bodies leaning on each other
  // would keep waking one another and never sleep.
  auto stirs = [](const Rigidbody& r) {
    if (r.kinematic_) return r.movedByCode_;
    return !r.sleeping_ && (r.movedByCode_ || !restingSpeed(r.velocity_, r.angularVelocity_));
  };
  bool woke = false;
  for (const ColliderPair& pair : pairs_) {
    Rigidbody* a = pair.a->body_;
    Rigidbody* b = pair.b->body_;
    if (!a || !b || a == b) continue;
    for (auto [sleeper, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!sleeper->kinematic_ && sleeper->sleeping_ && stirs(*other)) {
        sleeper->wakeUp();
        // readBodies left a sleeper's reach at zero, so it gets one here from gravity alone: 10 *
        // 0.02 * 0.02 + 0.02 = 0.024 m.
        sleeper->reach_ = (sleeper->useGravity_ ? glm::length(gravity_) : 0.0f) * dt * dt + kContactSlack;
        woke = true;
      }
    }
  }
  return woke;
}

void PhysicsWorld::integrateVelocities(float dt) {
  solver_.clear();
  for (Rigidbody* b : bodies_) {
    if (b->kinematic_ && b->codeVelocity_ != vec3(0.0f)) {
      // Its default zero inverse mass keeps impulses from changing it, while contacts still see
      // its velocity. A kinematic body that did not move keeps index -1, like a static collider.
      SolverBody pusher;  // immovable, but moving
      pusher.velocity = b->codeVelocity_;
      b->solver_ = solver_.addBody(pusher);
    }
    if (b->kinematic_ || b->sleeping_) continue;
    const float invMass = 1.0f / b->mass_;
    const WorldShape shape = b->primary_ ? b->primary_->shape_ : defaultBodyShape(b->com_);
    const mat3 invInertia = b->freezeRotation_ ? mat3(0.0f) : inverseInertia(shape, b->mass_);
    vec3 v = b->velocity_ + ((b->useGravity_ ? gravity_ : vec3(0.0f)) + b->force_ * invMass) * dt;
    // Torque acts over dt, an angular impulse acts at once, and angular acceleration bypasses the
    // inertia.
    vec3 w = b->angularVelocity_ + invInertia * (b->torque_ * dt + b->angularImpulse_) +
             b->angularAcceleration_ * dt;
    // Clamped at zero so strong drag stops a body instead of reversing it: drag 60 at 0.02 s would
    // otherwise give a factor of -0.2.
    v *= std::max(0.0f, 1.0f - b->drag_ * dt);
    w *= std::max(0.0f, 1.0f - b->angularDrag_ * dt);
    if (b->freezeRotation_) w = vec3(0.0f);
    b->force_ = b->torque_ = b->angularAcceleration_ = b->angularImpulse_ = vec3(0.0f);
    SolverBody s;
    s.velocity = v;
    s.angularVelocity = w;
    s.invMass = invMass;
    s.invInertia = invInertia;
    b->solver_ = solver_.addBody(s);
  }
}

void PhysicsWorld::solveContacts(float dt) {
  for (const ColliderPair& pair : pairs_) {
    const Collider& a = *pair.a;
    const Collider& b = *pair.b;
    const Rigidbody* ra = a.body_;
    const Rigidbody* rb = b.body_;
    if (ra && ra == rb) continue;  // parts of one body do not collide
    // A moving kinematic body has a solver index too, so the index alone does not show that
    // contacts can move it.
    const bool aMoves = ra && !ra->kinematic_ && ra->solver_ >= 0;
    const bool bMoves = rb && !rb->kinematic_ && rb->solver_ >= 0;
    if (!aMoves && !bMoves) continue;
    const int ia = ra ? ra->solver_ : -1;
    const int ib = rb ? rb->solver_ : -1;
    ContactManifold m;
    if (!collide(a.shape_, b.shape_, a.reach_ + b.reach_, m)) continue;
    solver_.addContacts(ia, ib, ra ? ra->com_ : a.shape_.center, rb ? rb->com_ : b.shape_.center, m, kFriction);
  }
  solver_.solve(dt);
}

void PhysicsWorld::integratePositions(float dt) {
  for (Rigidbody* b : bodies_) {
    if (b->solver_ < 0 || b->kinematic_) continue;
    const SolverBody& s = solver_.body(b->solver_);
    const vec3 v = s.velocity;
    vec3 w = s.angularVelocity;
    const float spin = glm::length(w);
    if (spin > kMaxSpin) w *= kMaxSpin / spin;
    // The push velocity shifts the position but is not stored in velocity_, so separating bodies
    // gives them no lasting speed.
    const vec3 com = b->com_ + (v + s.pushVelocity) * dt;
    Transform& t = b->transform();
    quat rot = b->stepRotation_;
    if (!b->freezeRotation_) {
      const vec3 turn = w + s.pushAngularVelocity;
      // First-order quaternion step, q + 0.5 * dt * turn * q; normalising removes the length error
      // this adds each time.
      rot = glm::normalize(rot + (quat(0.0f, turn.x, turn.y, turn.z) * rot) * (0.5f * dt));
      t.setRotation(rot);
    }
    // Places the origin so that the body turns about its centre of mass, even when that is away
    // from the origin.
    t.setPosition(com - rot * b->comOffset_);
    // Read back from the transform rather than taken from the computed values, so rounding on the
    // way through it is not mistaken for a move by code in the next readBodies.
    b->stepPosition_ = t.position();
    b->stepRotation_ = t.rotation();
    b->velocity_ = v;
    b->angularVelocity_ = w;
    if (restingSpeed(v, w)) {
      // Rest must be unbroken: at 0.02 s steps about 25 slow ones in a row put the body to sleep,
      // and one fast step starts the count again.
      b->restingTime_ += dt;
      if (b->restingTime_ >= kTimeToSleep) b->sleep();
    } else {
      b->restingTime_ = 0.0f;
    }
  }
}

void PhysicsWorld::findTriggerContacts() {
  // Bodies that moved have stale shapes; the rest only lose their contact margin.
  for (Collider* on : bodyColliders_) {
    Collider& c = *on;
    if (c.body_->solver_ >= 0 && !c.body_->kinematic_) {
      // Stored along with the shape so that the next refreshCollider skips the rebuild if nothing
      // moves it in between.
      c.shapeMatrix_ = c.transform_->localToWorldMatrix();
      c.shape_ = makeWorldShape(c.desc_, c.shapeMatrix_);
    }
    broadphase_.proxy(c).bounds = c.shape_.bounds;
  }
  broadphase_.place(bodyColliders_);
  pairs_.clear();
  broadphase_.findPairs(pairs_, bodyColliders_, [](std::uint8_t a, std::uint8_t b) {
    // At least one side must be on a body, so a static trigger never reports static scenery.
    return ((a | b) & kProxyOnBody) != 0 && ((a | b) & kProxyTrigger) != 0;
  });
  triggers_.beginStep();
  for (const ColliderPair& pair : pairs_) {
    // A body's own trigger does not react to its other colliders.
    if (pair.a->body_ && pair.a->body_ == pair.b->body_) continue;
    if (shapesOverlap(pair.a->shape_, pair.b->shape_)) triggers_.overlapping(*pair.a, *pair.b);
  }
  triggers_.endStep();
}

}  // namespace eng
