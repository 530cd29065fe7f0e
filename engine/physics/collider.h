// Collider: a box, sphere or capsule attached to an object, solid or trigger.
//
// Owns only its description (ColliderDesc, in the object's local space); the
// world shape follows the object's transform, rotation and scale included,
// and is refreshed by the PhysicsWorld at a fixed step when the collider is
// on a body or its transform (or an ancestor's) changed since the last one. A collider takes
// part in physics while it is live (enabled, object active): it registers
// with the scene's PhysicsWorld in onEnable and leaves it in onDisable, which
// ends its trigger pairs silently (no exit calls). It belongs to the nearest
// Rigidbody up its hierarchy (attachedRigidbody); a collider without one is
// static. Scale: a box scales per axis, a sphere by the largest axis scale, a
// capsule's height by its own axis and its radius by the larger other axis.
//
//     auto& c = gate.addComponent<eng::Collider>(eng::ColliderDesc{
//         .shape = eng::ColliderShape::Box, .size = {2, 3, 6}, .isTrigger = true});
//     void onTriggerEnter(eng::Collider& other) override {
//       if (other.object().compareTag("Player")) ...
//     }
//     collectCollider->setEnabled(false);   // stops touching, no exit call
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/shape.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, public TransformWatcher {
 public:
  // Negative or non-finite sizes are repaired (and reported once the
  // collider wakes, naming its object).
  explicit Collider(ColliderDesc desc = {});
  ~Collider() override;

  const ColliderDesc& desc() const { return desc_; }
  bool isTrigger() const { return desc_.isTrigger; }
  void setTrigger(bool trigger);

  // Nearest Rigidbody up the hierarchy (this object first); null when static.
  Rigidbody* attachedRigidbody() const;
  // Registered with the scene's PhysicsWorld: live, and the scene has one.
  bool inWorld() const { return world_ != nullptr; }
  // World shape and bounds from the transform as it is now.
  WorldShape worldShape() const;
  Bounds bounds() const { return worldShape().bounds; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void transformMoved() override;

 private:
  friend class Broadphase;
  friend class PhysicsWorld;
  friend class TriggerContacts;

  ColliderDesc desc_;
  std::string problem_;  // what the constructor repaired, reported in awake
  PhysicsWorld* world_ = nullptr;
  Transform* transform_ = nullptr;  // cached while registered: the step reads it often
  Rigidbody* body_ = nullptr;  // resolved by the world while registered
  WorldShape shape_;           // refreshed by the world every step
  mat4 shapeMatrix_{0.0f};     // the matrix shape_ was made from
  bool shapeFresh_ = false;
  float reach_ = 0.0f;         // how far it may move this step (contact margin)
  std::uint32_t id_ = 0;       // registration serial, orders pairs
  int proxy_ = -1;             // its place in the broad phase while registered
  int triggerPairs_ = 0;       // overlapping trigger pairs it is in, as of the last step
  int movedAt_ = -1;           // its place in the world's list of moved colliders, -1 when not in it
};

}  // namespace eng
