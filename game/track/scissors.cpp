/*
 * Swings two blades from one shared phase, twistPos, until an entry clears isActive and physics
 * takes the blades over. The break comes in two steps: the trigger handler pushes the blades at
 * once, and a delayed call drops the object's tag.
 */
#include "game/track/scissors.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/names.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

namespace {

eng::Rigidbody* bodyOf(const eng::Ref<eng::Object>& part) {
  eng::Object* o = part.get();
  return o ? o->getComponent<eng::Rigidbody>() : nullptr;
}

}  // namespace

// The name must match the one passed to invoke in onTriggerEnter.
scissors::scissors() { bindCall("untag", [this] { untag(); }); }

void scissors::start() { sleepWhenFar(); }

void scissors::onWake(float secondsAsleep) {
  // Uses the same rate as update, 10 radians a second, so 2 s asleep adds 20; change both
  // together.
  if (isActive) twistPos += secondsAsleep * 10.0f;
}

void scissors::update() {
  if (!isActive) return;
  const float swing = 15.0f * std::sin(twistPos);
  // With swing at 15 the blades stand at 13 and -13 degrees, with swing at -15 at -17 and 17.
  if (eng::Object* p = part1.get()) p->transform().setLocalRotation(eng::euler(0.0f, 180.0f, swing - 2.0f));
  if (eng::Object* p = part2.get()) p->transform().setLocalRotation(eng::euler(0.0f, 180.0f, 2.0f - swing));
  twistPos += time().deltaTime * 10.0f;
}

void scissors::onTriggerEnter(eng::Collider& other) {
  if (!isActive) return;
  const eng::Object& o = other.object();
  if (o.compareTag(tag::Player)) {
    hapticPulse(scene(), eng::HapticKind::Heavy);
    playSound(scene(), Sound::Cut);
    invoke("untag", 0.1f);
    // Also keeps the Bot test below from breaking them again in this call.
    isActive = false;
    explodeParts();
  }
  if (isActive && o.compareTag(tag::Bot)) {
    invoke("untag", 0.1f);
    isActive = false;
    explodeParts();
  }
}

void scissors::untag() { object().setTag(tag::Untagged); }

void scissors::explodeParts() {
  const eng::vec3 centre = transform().position();
  eng::Rigidbody* a = bodyOf(part1);
  eng::Rigidbody* b = bodyOf(part2);
  // Both bodies leave kinematic mode before either push, because a kinematic body does not respond
  // to forces.
  if (a) a->setKinematic(false);
  if (b) b->setKinematic(false);
  if (a) a->addExplosionForce(5.0f, centre, 1.0f, 5.0f);
  if (b) b->addExplosionForce(5.0f, centre, 1.0f, 0.0f);
}
