// Transform: an object's place in the hierarchy and in the world.
//
// Owns the local pose (position, rotation, scale) and the links to parent
// and children; the world matrix is cached and recomputed lazily when this
// transform or an ancestor changed. Every Object has exactly one Transform
// for its whole life; children are non-owning pointers (the Scene owns the
// objects).
//
//     t.setParent(&pivot.transform(), /*worldPositionStays=*/true);
//     t.translate({0, 0, speed * dt});          // along own axes
//     t.rotate({0, 90, 0});                     // in own space
//     vec3 tip = t.transformPoint({0, -1, 0});  // local point to world
//
// A TransformWatcher hears when the world pose may have changed, by a set
// on this transform or on an ancestor: at least once after each read of the
// world matrix. Physics keeps static colliders this way instead of looking
// at every one each step.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;
class Transform;

enum class Space { Self, World };

class TransformWatcher {
 public:
  virtual void transformMoved() = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }

  // Local pose, relative to the parent.
  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  vec3 localEulerAngles() const { return eng::eulerAngles(localRotation_); }
  void setLocalPosition(vec3 p);
  void setLocalRotation(quat r);
  void setLocalEulerAngles(vec3 degrees) { setLocalRotation(euler(degrees)); }
  void setLocalScale(vec3 s);
  void setLocalPose(vec3 p, quat r);

  // World pose.
  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const { return eng::eulerAngles(rotation()); }
  vec3 lossyScale() const;
  void setPosition(vec3 p);
  void setRotation(quat r);
  void setEulerAngles(vec3 degrees) { setRotation(euler(degrees)); }

  const mat4& localToWorldMatrix() const;
  mat4 worldToLocalMatrix() const;
  vec3 transformPoint(vec3 local) const;
  vec3 inverseTransformPoint(vec3 world) const;
  // Directions ignore scale.
  vec3 transformDirection(vec3 local) const { return rotation() * local; }
  vec3 inverseTransformDirection(vec3 world) const { return glm::inverse(rotation()) * world; }
  vec3 forward() const { return transformDirection({0, 0, 1}); }
  vec3 right() const { return transformDirection({1, 0, 0}); }
  vec3 up() const { return transformDirection({0, 1, 0}); }

  // Moves along own axes (Self: current world rotation applied, not scale) or world axes.
  void translate(vec3 delta, Space space = Space::Self);
  // Turns by Euler degrees in own space (Self) or about world axes.
  void rotate(vec3 degrees, Space space = Space::Self);
  void rotate(vec3 axis, float degrees, Space space = Space::Self);

  // Hierarchy. With worldPositionStays the world pose is kept; otherwise the
  // local pose is kept and the world pose follows the new parent.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Makes room for `more` children still to come, on top of those it has
  // and those promised before, so adopting them later (mid-run, say)
  // allocates nothing. Each child adopted uses up one promise.
  void reserveChildren(std::size_t more);
  // Child by name, or a path "a/b/c" of descendants; null when absent.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform& ancestor) const;

  // A watcher stays until removed; remove it before it goes.
  void addWatcher(TransformWatcher& w);
  void removeWatcher(TransformWatcher& w);

 private:
  friend class Scene;
  void markDirty();
  void detachFromParent();

  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::size_t promisedChildren_ = 0;  // room kept for children to come
  TransformWatcher* watchers_ = nullptr;
  vec3 localPosition_{0.0f};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1.0f};
  mutable mat4 world_{1.0f};
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;

  void refresh() const;
};

}  // namespace eng
