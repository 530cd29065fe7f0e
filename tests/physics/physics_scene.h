// A scene with a physics world for the physics tests, plus a component that
// writes every trigger call it hears into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace eng;

inline ColliderDesc boxShape(vec3 size, bool trigger = false) {
  return {.shape = ColliderShape::Box, .size = size, .isTrigger = trigger};
}
inline ColliderDesc sphereShape(float radius, bool trigger = false) {
  return {.shape = ColliderShape::Sphere, .radius = radius, .isTrigger = trigger};
}
inline ColliderDesc capsuleShape(float radius, float height, int direction = 1, bool trigger = false) {
  return {.shape = ColliderShape::Capsule, .radius = radius, .height = height, .direction = direction,
          .isTrigger = trigger};
}

// "label:enter:Other" / "label:exit:Other" for every call.
struct Journal : Component {
  std::vector<std::string>* lines;
  std::string label;
  Journal(std::vector<std::string>* l, std::string name) : lines(l), label(std::move(name)) {}
  void onTriggerEnter(Collider& other) override { lines->push_back(label + ":enter:" + other.object().name()); }
  void onTriggerExit(Collider& other) override { lines->push_back(label + ":exit:" + other.object().name()); }
};

struct PhysicsScene {
  PhysicsWorld world;  // declared first: outlives the scene's colliders
  Scene scene;
  std::vector<std::string> journal;

  PhysicsScene() { scene.setSystem<PhysicsWorld>(&world); }

  Object& solid(const std::string& name, vec3 position, ColliderDesc shape, Transform* parent = nullptr) {
    Object& o = scene.create(name, parent);
    o.transform().setLocalPosition(position);
    o.addComponent<Collider>(shape);
    return o;
  }
  // A static volume that journals under its own name.
  Object& volume(const std::string& name, vec3 position, vec3 size) {
    Object& o = solid(name, position, boxShape(size, true));
    o.addComponent<Journal>(&journal, name);
    return o;
  }
  Object& ground(vec3 position = {0, -0.5f, 0}, vec3 size = {40, 1, 40}) {
    return solid("Ground", position, boxShape(size));
  }
  Rigidbody& body(Object& o, RigidbodyDesc desc = {}) { return o.addComponent<Rigidbody>(desc); }

  // Fixed steps, each followed by the end-of-frame destroy flush.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      world.step(scene);
      scene.flushDestroyed();
    }
  }
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
};

}  // namespace physics_test
