#include "engine/physics/physics_world.h"

#include "engine/core/scene.h"

namespace eng {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::simulate(Scene& scene, float gameDeltaTime) {
  const float step = scene.time().fixedDeltaTime;
  accumulator_ += gameDeltaTime;
  while (accumulator_ >= step) accumulator_ -= step;
}

}  // namespace eng
