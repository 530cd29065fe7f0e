/*
 * Stores local poses and derives world poses from them on demand. Setters write local values and
 * mark the subtree dirty; a world read first brings the parent chain up to date, then rebuilds
 * this transform's cached matrix and rotation. World-space setters convert into the parent's space
 * and go through the local setters. Reads are const but write the cache.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace eng {

// Stopping at a dirty transform is valid because refresh cleans the ancestors before it cleans a
// child, so nothing below a dirty one is clean. The flag is set before the watchers run, so one
// that reads the pose gets the new one. A watcher must not remove itself inside transformMoved:
// that clears its link and ends the walk early.
void Transform::markDirty() {
  if (dirty_) return;  // descendants are dirty already
  dirty_ = true;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformMoved();
  for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  const mat4 local = trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is cached apart from the matrix, whose axes also carry scale.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// As the flag is cleared first, this transform's own watchers hear every set, even without a read
// in between.
void Transform::setLocalPosition(vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk so children learn of the change
  markDirty();
}

void Transform::setLocalRotation(quat r) {
  localRotation_ = glm::normalize(r);
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(vec3 s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

// Sets both parts with one walk, so watchers are told once instead of twice.
void Transform::setLocalPose(vec3 p, quat r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  dirty_ = false;
  markDirty();
}

const mat4& Transform::localToWorldMatrix() const {
  refresh();
  return world_;
}

// Inverted afresh on each call, so it needs a non-zero scale on every axis up the chain.
mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

vec3 Transform::position() const { return vec3(localToWorldMatrix()[3]); }

quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate under a
// rotated child of an unevenly scaled parent.
vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the local one is inverse(parent) * world.
void Transform::setRotation(quat r) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

vec3 Transform::transformPoint(vec3 local) const {
  return vec3(localToWorldMatrix() * vec4(local, 1.0f));
}

vec3 Transform::inverseTransformPoint(vec3 world) const {
  return vec3(worldToLocalMatrix() * vec4(world, 1.0f));
}

// The distance is in world units: under a parent scaled by 2, a move of 4 changes the local
// position by 2.
void Transform::translate(vec3 delta, Space space) {
  const vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::rotate(vec3 degrees, Space space) {
  const quat q = euler(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

// The axis may have any length but zero, since it is normalized here.
void Transform::rotate(vec3 axis, float degrees, Space space) {
  const quat q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

// Only unlinks, keeping the siblings' order; the caller has to settle the pose and the dirty flag.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

// With 3 children and room for 4, promising 5 needs 8 places; promising 5 more needs 13 and
// reserves 16.
void Transform::reserveChildren(std::size_t more) {
  promisedChildren_ += more;
  const std::size_t need = children_.size() + promisedChildren_;
  // Doubling keeps many small promises linear.
  if (need > children_.capacity()) children_.reserve(std::max(need, children_.capacity() * 2));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
  // The world pose has to be read before relinking, as afterwards it would be computed from the
  // new parent.
  const vec3 worldPos = position();
  const quat worldRot = rotation();
  const vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (parent_->promisedChildren_ > 0) --parent_->promisedChildren_;
  }
  if (worldPositionStays) {
    const vec3 parentScale = parent_ ? parent_->lossyScale() : vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives 3. An axis the parent flattens to 0 gets 0
    // instead of a division by zero.
    localScale_ = vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
  }
  dirty_ = false;
  markDirty();
  owner_.onHierarchyChanged();
}

// Takes the first child that matches at each level and never backtracks, so a later sibling of the
// same name is not searched. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_) {
      if (c->object().name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// The link lives inside the watcher, so it can be in one list at a time. Adding it twice would tie
// the list into a loop.
void Transform::addWatcher(TransformWatcher& w) {
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
  // `at` points to the link that leads to the watcher, so the head and later places are unlinked
  // alike.
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_) {
    if (*at == &w) {
      *at = w.nextWatcher_;
      w.nextWatcher_ = nullptr;
      return;
    }
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform is not its own child, which is why setParent tests for itself separately.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace eng
