/*
 * Connects one node to its scene. Activity is worked out on demand by walking up the parents,
 * while a change of the active flag, the parent or the component list is handed to the scene,
 * which runs the hooks that follow.
 */
#include "engine/core/object.h"

#include "engine/core/scene.h"

namespace eng {

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->object().activeSelf_) return false;
  }
  return true;
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  scene_.refreshLiveness(*this);
}

Object* Object::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->object() : nullptr;
}

Object* Object::parentObject() const {
  return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

void Object::onHierarchyChanged() {
  scene_.noteReparented(*this);
  scene_.refreshLiveness(*this);
}

Component& Object::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner must be set before registerComponent, which reads it and may run awake at once.
  ref.object_ = this;
  components_.push_back(std::move(c));
  scene_.registerComponent(ref);
  return ref;
}

}  // namespace eng
