#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::Collider(ColliderDesc desc) : desc_(desc) { problem_ = repairDesc(desc_); }

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (desc_.isTrigger == trigger) return;
  desc_.isTrigger = trigger;
  if (world_) world_->colliderChanged();  // a body's first solid collider may change
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return world_->bodyOf(*this);
  return object().getComponentInParent<Rigidbody>();
}

WorldShape Collider::worldShape() const { return makeWorldShape(desc_, transform().localToWorldMatrix()); }

void Collider::awake() {
  if (problem_.empty()) return;
  logError("Collider on '" + object().name() + "': " + problem_);
  problem_.clear();
}

void Collider::onEnable() {
  if (auto* world = scene().system<PhysicsWorld>()) world->addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

// Colliders on bodies are refreshed every step anyway; only resting ones
// need telling that they moved.
void Collider::transformMoved() {
  if (world_ && !body_) world_->noteMoved(*this);
}

}  // namespace eng
