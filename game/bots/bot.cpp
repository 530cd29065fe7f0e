/*
 * Drives a rival runner as a state machine. Trigger contacts, looked up by tag in two reaction
 * tables, change playerState, and update runs the block for that state: walking, flying or a stage
 * of the chair ride. hairScale ties the parts together, since contacts grow or cut it and update
 * derives the speed from it. calcProgress writes to a progress table indexed by myID and stops the
 * rival at the finish. awake has to run before startPlay or restart, because it binds the calls
 * they invoke by name and seeds the random draws.
 */
#include "game/bots/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "game/core/contact_table.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"

using eng::easeToward;
using eng::euler;
using eng::kNoRotation;
using eng::quat;
using eng::vec3;

namespace {

constexpr float kMinHair = 0.1f;
constexpr float kMaxHair = 5.0f;
// Past this tilt (the z of the y pivot's rotation as a quaternion) the rider falls.
constexpr float kFallTilt = 0.228f;

// FNV-1a: the same seed for the same rival on every platform.
std::uint32_t nameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  // Reading the bytes as unsigned char keeps those above 127 from being sign-extended, which would
  // make the hash depend on the platform's char. The multiplication wraps modulo 2^32 by design.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void bot::awake() {
  bindCall("changeStrafeTarget", [this] { changeStrafeTarget(); });
  bindCall("prepare", [this] { prepare(); });
  const eng::EngineConfig* config = scene().system<eng::EngineConfig>();
  // The product is taken first and then mixed with the name's hash, so rivals in one game differ
  // by name and the same rival differs by seed. Two rivals with the same name would draw identical
  // sequences.
  draws_.seed((config ? config->seed : 1u) * 2654435761u ^ nameHash(object().name()));
}

void bot::start() { object().setActive(false); }

void bot::startPlay() {
  setAnimation("walk");
  // This draws from the same generator as speedShift below, so swapping the two lines would change
  // how a given seed plays out.
  changeStrafeTarget();
  speedShift = draws_.range(1.1f, 1.9f);
  paintHair("");
}

void bot::changeStrafeTarget() {
  strafeTarget = draws_.range(-kMaxStrafe, kMaxStrafe);
  // Schedules itself again, so the rival keeps picking new targets until cancelInvoke drops the
  // pending call, as death and the finish do.
  invoke("changeStrafeTarget", static_cast<float>(draws_.range(1, 4)));
}

void bot::restart() {
  finalPoint.reset();
  myProgress = 0.0f;
  hairScale = kMinHair;
  incEnter = false;
  finalPoint = scene().find(objectName::FinalPoint);
  transform().setPosition(startPos);
  transform().setRotation(startAngle);
  // A rival that fell into a pit would otherwise arrive at the start still
  // falling fast enough to pass through the ground.
  if (eng::Rigidbody* body = rb.get()) body->setVelocity({0, 0, 0});
  // The old level's flight zones and chair go with it and send no exits: a
  // flight or ride cut short would leave the rival kinematic, counting zones
  // that no longer exist and turned or tipped on its pivots for every later run.
  if (flyCount > 0) {
    flyCount = 0;
    stopFly();
  }
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPose({0, 0, 0}, kNoRotation);
  if (eng::Transform* y = tf(playerYPivot)) y->setLocalRotation(euler(0, 90, 0));
  setAnimation("walk");
  speed = 1.0f;
  playerState = state::walk;
  strafe = 0.0f;
  strafeAngle = 0.0f;
  // A tenth of a second later prepare looks up the finish again and, unless the game is in play by
  // then, turns the walk set above into idle.
  invoke("prepare", 0.1f);
  chairTime = 0.0f;
  if (eng::Object* seat = chair.get()) scene().destroy(*seat);
  chair.reset();
  yPos = 0.0f;
  targetYPos = 0.0f;
  if (eng::Transform* m = tf(playerObj)) m->setLocalPosition({0, 0, 0});
  if (eng::Transform* w = tf(whirlFx)) w->setLocalPosition({0, -0.3f, 0});
}

void bot::prepare() {
  finalPoint = scene().find(objectName::FinalPoint);
  if (global::gameStatus() != status::play) setAnimation("idle");
}

void bot::setAnimation(std::string_view type) {
  animationState = type;
  const int number = animationNumber(type);
  // An unknown name is still stored in animationState but leaves the animator and playerState as
  // they were.
  if (number < 0) return;
  // "idle" and "walk" set the state, play at `speed` and straighten the body.
  const bool walks = number <= 1;
  // Other animations leave playerState to the caller, which is why calcProgress sets the stop
  // state itself beside "win".
  if (walks) playerState = type;
  if (eng::Animator* a = playerAnimator.get()) {
    a->setInteger("state", number);
    a->setSpeed(walks ? speed : 1.0f);
  }
  if (walks) {
    if (eng::Transform* m = tf(playerObj)) m->setLocalRotation(kNoRotation);
  }
}

// ---------------------------------------------------------------- the frame

void bot::update() {
  const float dt = time().deltaTime;
  // Comes first so that a rival past the finish is already in the stop state when the movement
  // blocks below are tested.
  calcProgress();
  // Growing at 0.5 a second, hair goes from 0.1 to the cap of 5 in 9.8 s inside the zone.
  if (incEnter) hairScale = std::min(hairScale + 0.5f * dt, kMaxHair);
  // Longer hair runs faster: 0.1 gives (0.9 + 0.025) * 1.15 = 1.06, and the full 5 gives 2.47.
  speed = (0.9f + 0.25f * hairScale) * 1.15f;
  clampStrafe();
  // Apart from the clamp, strafe and yPos are what the state blocks left in the previous frame, so
  // their changes show one frame later.
  if (eng::Transform* m = tf(playerObj)) m->setLocalPosition({strafe, yPos, 0});
  if (eng::Transform* w = tf(whirlFx)) w->setLocalPosition({strafe, yPos - 0.3f, 0});
  for (eng::Transform* piece : {tf(hairLeft), tf(hairRight)}) {
    if (piece) piece->setLocalScale(vec3(hairScale));
  }

  // These tests are not exclusive, and their order matters: a ride that tips too far in
  // chairRideBlock is already chairfall when its own test comes, so during play the fall begins in
  // the same frame.
  if (playerState == state::walk) walkBlock(dt);
  if (playerState == state::chairprepare) chairPrepareBlock(dt);
  if (playerState == state::chair) settleOnChair(dt);
  if (playerState == state::chairride) chairRideBlock(dt);
  if (playerState == state::chairfall && global::gameStatus() == status::play) chairFallBlock(dt);
  if (playerState == state::chairdrop) slideOffChair(dt, 0.0f);
  if (playerState == state::twist) twistBlock(dt);

  easeSpin(dt);
}

void bot::walkBlock(float dt) {
  targetYPos = easeToward(targetYPos, 0.0f, 1.0f, dt);
  strafe = easeToward(strafe, strafeTarget, 2.0f, dt);
  // The body turns by 40 degrees per unit still to cover: 0.5 to go gives 20 degrees,
  // straightening as the rival nears its target.
  strafeAngle = 40.0f * (strafeTarget - strafe);
  // At speed 1.06 with a speedShift of 1.5 this is about 4 units a second. The animator speed at
  // the end of the block uses the same two factors, so the legs keep pace with the ground.
  advance({speed * 2.5f * speedShift * dt, 0, 0});
  easeLocalRotation(tf(playerObj), euler(0, strafeAngle, 0), 10.0f, dt);
  easeHair(kNoRotation, kNoRotation, 10.0f, dt);
  yPos = easeToward(yPos, targetYPos, 7.5f, dt);
  if (eng::Animator* a = playerAnimator.get()) a->setSpeed(speed * speedShift);
}

// ---------------------------------------------------------------- hair

void bot::addHair() { hairScale = std::min(hairScale + 0.2f, kMaxHair); }

void bot::cutHair() {
  // Tested before the cut, so the effect plays only when there is hair to lose.
  if (hairScale > kMinHair) {
    if (eng::ParticleSystem* fx = hairFx.get()) fx->play();
  }
  // Hair of 0.7 drops to 0.22, and the next cut stops at the minimum of 0.1.
  hairScale = std::max(hairScale - 0.48f, kMinHair);
}

void bot::paintHair(std::string_view color) {
  struct Paint {
    std::string_view argument;
    std::string_view name;
    const eng::Material& hair;
    const eng::ParticleMaterial& fx;
  };
  const Paint paints[] = {{"", "default", hairDefault, hairFXDefault},
                          {colour::blue, colour::blue, hairBlue, hairFXBlue},
                          {colour::pink, colour::pink, hairPink, hairFXPink},
                          {colour::green, colour::green, hairGreen, hairFXGreen},
                          {colour::blonde, colour::blonde, hairBlonde, hairFXBlonde}};
  // Rows are matched by argument, not by name: an empty string picks the default look, while a
  // colour missing from the table matches nothing and leaves the hair alone.
  for (const Paint& p : paints) {
    // The default colour is always applied; a named one only when it changes.
    if (color != p.argument || (!p.argument.empty() && hairColor == p.name)) continue;
    dyeHair(p.name, p.hair, p.fx, hairFx.get());
  }
}

// ---------------------------------------------------------------- flight

void bot::startFly() {
  if (eng::Transform* m = tf(playerObj)) m->setLocalPosition({0, 0, 0});
  takeOff();
  // Only the target height is set here; twistBlock eases yPos up towards it, and after landing
  // walkBlock eases it back down.
  targetYPos = 1.0f;
  if (hairScale > 0.5f) {
    if (eng::ParticleSystem* whirl = particles(whirlFx)) whirl->play();
  }
}

void bot::stopFly() {
  land("walk");
  targetYPos = 0.0f;
}

void bot::twistBlock(float dt) {
  // speedShift plays no part in flight, so rivals with equal hair fly equally fast, at 3.185 times
  // speed. One whose speedShift is above about 1.27 is quicker on foot.
  advance({speed * 3.5f * 0.91f * dt, 0, 0});
  spinModel(dt);
  easeHair(euler(-50, 0, -80), euler(50, 0, -80), 5.0f, dt);
  yPos = easeToward(yPos, targetYPos, 2.5f, dt);
}

// ---------------------------------------------------------------- chair

void bot::chairPrepareBlock(float dt) {
  approachChair(dt);
  if (eng::Animator* a = playerAnimator.get()) a->setSpeed(1.5f * speed);
  advance({speed * 2.5f * 1.4f * dt, 0, 0});
}

// A rival rides without steering, and past a tilt it falls off.
void bot::chairRideBlock(float dt) {
  rideChair(dt, 0.0f, 1.0f);
  if (eng::Transform* yPivot = tf(playerYPivot)) {
    // With the pivot at its resting yaw of 90 degrees, z is cos(45) * sin(tilt / 2), so the limit
    // of 0.228 corresponds to a tilt of about 38 degrees.
    const float tilt = yPivot->localRotation().z;
    if (tilt > kFallTilt || tilt < -kFallTilt) playerState = state::chairfall;
  }
}

void bot::chairFallBlock(float dt) {
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPosition({0.375f * std::sin(0.5f * chairTime), 0, 0});
  if (eng::Transform* y = tf(playerYPivot)) {
    // The fall continues to the side the rival already leans to, and since the 140 degree target
    // has the same sign, the choice holds from frame to frame.
    const float side = y->localRotation().z > 0.0f ? 140.0f : -140.0f;
    easeLocalRotation(y, euler(0, 90, side), 7.0f, dt);
  }
}

void bot::dropChair() { leaveChair(); }

// ---------------------------------------------------------------- contacts and progress

void bot::triggerEnter(eng::Collider& myTrigger) {
  static constexpr Reaction<bot> kEnter[] = {
      {tag::Inc, [](bot& b, eng::Object&) { b.incEnter = true; }},
      {tag::IncBlue, [](bot& b, eng::Object&) { b.paintHair(colour::blue); }},
      {tag::IncPink, [](bot& b, eng::Object&) { b.paintHair(colour::pink); }},
      {tag::IncGreen, [](bot& b, eng::Object&) { b.paintHair(colour::green); }},
      {tag::Dec,
       [](bot& b, eng::Object&) {
         b.incEnter = false;
         b.cutHair();
       }},
      {tag::Plus,
       [](bot& b, eng::Object& plus) {
         // Switching the pickup off keeps it from being collected again, by this rival or by
         // another runner.
         plus.setActive(false);
         b.addHair();
       }},
      {tag::Scissors, [](bot& b, eng::Object&) { b.cutHair(); }},
      {tag::Fly,
       [](bot& b, eng::Object&) {
         // Flight zones may overlap, so they are counted: entering A and then B gives 2, leaving A
         // gives 1 and the flight goes on, and leaving B gives 0 and lands.
         if (b.flyCount == 0) b.startFly();
         b.flyCount += 1;
       }},
      {tag::Chair, [](bot& b, eng::Object&) { b.playerState = state::chairprepare; }},
      {tag::ChairStop,
       [](bot& b, eng::Object&) {
         // Only a rival still riding is stopped; one already falling off passes the stop without a
         // change of state.
         if (b.playerState != state::chairride) return;
         eng::logLine("stop");
         b.playerState = state::chairdrop;
       }},
      {tag::Die,
       [](bot& b, eng::Object&) {
         b.cancelInvoke("changeStrafeTarget");
         // No block in update handles this state, so the rival stops advancing itself until
         // something such as restart sets another.
         b.playerState = state::die;
       }},
  };
  react(std::span<const Reaction<bot>>(kEnter), *this, myTrigger.object());
}

void bot::triggerExit(eng::Collider& myTrigger) {
  static constexpr Reaction<bot> kExit[] = {
      {tag::Chair, [](bot& b, eng::Object& chair) { b.takeChair(chair); }},
      {tag::ChairStop,
       [](bot& b, eng::Object&) {
         // Leaves the chair only if the slide began on entry, so a rival that fell off earlier
         // skips this.
         if (b.playerState == state::chairdrop) b.dropChair();
       }},
      {tag::Inc, [](bot& b, eng::Object&) { b.incEnter = false; }},
      {tag::Fly,
       [](bot& b, eng::Object&) {
         // Relies on one exit for each counted entry. An extra exit would take the count to -1,
         // and the next zone would then fail the zero test and start no flight.
         b.flyCount -= 1;
         if (b.flyCount == 0) b.stopFly();
       }},
  };
  react(std::span<const Reaction<bot>>(kExit), *this, myTrigger.object());
}

void bot::calcProgress() {
  eng::Object* fp = finalPoint.get();
  // Without a known finish there is neither progress nor a stop at the end.
  if (!fp) return;
  const float x = transform().position().x;
  const float finalX = fp->transform().position().x;
  if (global::gameStatus() == status::play || global::gameStatus() == status::die || global::gameStatus() == status::win) {
    // Progress is measured from x = 0, not from startPos: x = 30 with the finish at 120 gives
    // 0.25. It can end slightly above 1, as the last frame may carry the rival past the line.
    myProgress = x / finalX;
    // A slot number outside the table writes nothing rather than past its end.
    if (myID >= 0 && myID < static_cast<int>(global::playersProgress().size())) {
      global::playersProgress()[static_cast<std::size_t>(myID)] = myProgress;
    }
  }
  // The stop holds in every status: a rival arriving while the player is on
  // her finish run would otherwise run on past the end of the track.
  if (x >= finalX) {
    // Repeated each frame beyond the line, so a late trigger exit that changes the state is
    // overruled at the next update.
    playerState = state::stop;
    setAnimation("win");
    cancelInvoke("changeStrafeTarget");
  }
}
