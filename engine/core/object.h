// Object: a named, tagged node of the scene with one transform and a list of
// components.
//
// Objects are created and destroyed only through their Scene, which owns
// them. `setActive(false)` hides an object and its descendants from update,
// physics and drawing (components get onDisable); pending delayed calls keep
// running. Destroy is deferred to the end of the frame, but refs read null
// from the call on.
//
//     Object& pivot = scene.create("PlayerPivot");
//     auto& p = pivot.addComponent<player>();
//     if (auto* rb = other.object().getComponentInChildren<Rigidbody>()) ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class Object final : public Referenced {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view tag) { tag_ = tag; }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Adds a component; its awake runs now if the object is active (or when the
  // current prefab build ends). The reference lives as long as the object.
  template <class T, class... Args> T& addComponent(Args&&... args);
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;
  template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Child or descendant by name path ("a/b"); null when absent.
  Object* find(std::string_view path) const;
  Object* parentObject() const;

  Ref<Object> ref() { return Ref<Object>(this); }
  bool isDestroyed() const { return isReleased(); }

  // Called by Transform when the parent changes.
  void onHierarchyChanged();

 private:
  friend class Scene;
  Component& attach(std::unique_ptr<Component> c);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  std::uint32_t buildMark_ = 0;  // the prefab build that listed it last (Scene::endBuild)
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_) {
    if (c->isReleased()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const Transform* c : transform_.children()) {
    if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->object().getComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (c->isReleased()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const Transform* c : transform_.children()) {
    c->object().getComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace eng
