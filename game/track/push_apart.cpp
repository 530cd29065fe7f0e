/*
 * Gives each listed part that has a rigid body the same explosion force.
 */
#include "game/track/push_apart.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

void pushApart(const std::vector<eng::Ref<eng::Collider>>& parts, eng::vec3 centre, float force, float radius,
               float upwardsModifier) {
  for (const eng::Ref<eng::Collider>& part : parts) {
    const eng::Collider* c = part.get();
    // An empty reference and an object without a body both end as null, so one test below skips
    // either.
    eng::Rigidbody* body = c ? c->object().getComponent<eng::Rigidbody>() : nullptr;
    if (body) body->addExplosionForce(force, centre, radius, upwardsModifier);
  }
}
