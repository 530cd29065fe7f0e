// PhysicsWorld: colliders, rigid bodies and trigger contacts of one scene.
//
// The frame loop calls simulate() once per frame with the frame's game time;
// it runs as many fixed steps of Time::fixedDeltaTime as have accumulated
// (0..n), each: integrate bodies, resolve solid contacts, then find trigger
// contacts and dispatch onTriggerEnter / onTriggerExit after the step.
// Colliders and bodies are components (collider.h, rigidbody.h) that
// register themselves here through the scene's system registry.
#pragma once

namespace eng {

class Scene;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void simulate(Scene& scene, float gameDeltaTime);

 private:
  float accumulator_ = 0.0f;
};

}  // namespace eng
