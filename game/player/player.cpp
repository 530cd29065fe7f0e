/*
 * Runs the player character through a level: start and restart, steering, hair growth and loss,
 * flight, chair ride and finish. Each frame, update eases hairScale toward targetHairScale, turns
 * keys and touches into strafe, strafeAngle and chairStrafe, and then runs the block that matches
 * playerState. Those blocks move her and may change the state, so their order decides what still
 * happens in the same frame. Game status, coins and the hair swing settings are shared through
 * global, and the HUD is told of changes when there is one. The calls bound in awake must exist
 * before start schedules "prepare", which finds the finish point and picks the first state.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/bots/bot.h"
#include "game/core/global.h"
#include "game/core/haptic_pulse.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"
#include "game/interface/ui.h"
#include "game/sound/soundBoard.h"
#include "game/track/finishTower.h"
#include "game/track/plus.h"

using eng::easeToward;
using eng::euler;
using eng::kNoRotation;
using eng::quat;
using eng::vec3;


namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFinishRunSpeed = 8.0f;  // units a second, times currentSpeed (1 on the finish run)

// Steering follows the finger's travel, not the frame time: a drag across
// the whole screen strafes her kDragGain, at any frame rate (what a frame
// of kSteerFrame seconds used to give). Her yaw shows the finger's speed,
// measured over the time between two readings of it, as that frame did.
constexpr float kSteerFrame = 1.0f / 60.0f;
// Works out to 3.125 strafe units per screen width, so a drag across a tenth of the screen adds
// 0.3125 to strafe.
constexpr float kDragGain = 7.5f * 25.0f * kSteerFrame;
// On the chair a drag across the whole screen steers it kChairDragGain
// (0.65 of that sideways, see runner::rideChair); kChairReach keeps it,
// sway included, inside the running strafe's bounds. A free finger lets it
// drift back to the middle at kChairReturn.
constexpr float kChairDragGain = 1.0f;
constexpr float kChairReach = 1.1f;
constexpr float kChairReturn = 1.5f;
constexpr float kChairKeySpeed = 1.0f;  // chair steer per second with A / D

// Swing target of walking and of the chair approach: short hair swings little.
float swingTargetFor(float h) { return h < 2.0f ? 60.0f / h : 30.0f; }

}  // namespace

// The stored tail rotations begin as all zeros, which is not a valid rotation, so
// getTailElementsPos has to record real ones before setTailElementsPos writes them back.
player::player() : runner(state::idle, 0.3f) { tailElementsAngle.fill(quat(0, 0, 0, 0)); }

player* player::Instance() { return currentGame().single<player>().get(); }

void player::awake() {
  // A second player fails the claim, destroys its own object and returns before any call is bound.
  if (!gameContext(scene()).single<player>().claim(*this)) {
    scene().destroy(object());
    return;
  }
  // invoke finds these by name, so the strings must match those used in start, restart, incHair
  // and decHair.
  bindCall("prepare", [this] { prepare(); });
  bindCall("swingBoneOn", [this] { swingBoneOn(); });
  bindCall("incHair", [this] { incHair(); });
  bindCall("decHair", [this] { decHair(); });
}

void player::onDestroy() { gameContext(scene()).single<player>().release(*this); }

void player::start() {
  accessoriesType = 0;
  hairColor = colour::blue;
  rb = getComponent<eng::Rigidbody>();
  ui = componentOn<::ui>(scene(), objectName::Canvas);
  // Both values start equal, so the hair does not grow or shrink by itself in the first frames.
  targetHairScale = hairScale;
  // Kept for restart, which turns her back to this rotation.
  startAngle = transform().rotation();
  invoke("prepare", 0.1f);
  const auto fill = [this](std::string_view tag, std::vector<eng::Ref<eng::Object>>& out) {
    std::vector<eng::Object*> found;
    scene().findAllWithTag(tag, found);
    out.assign(found.begin(), found.end());
  };
  fill(tag::Accessories, accessories);
  fill(tag::Accessories1, accessories1);
  fill(tag::Accessories2, accessories2);
  fill(tag::Accessories3, accessories3);
}

void player::haptic(eng::HapticKind kind) {
  hapticPulse(scene(), kind);
}

// ---------------------------------------------------------------- lifecycle

void player::prepare() {
  // Runs 0.1 s after start and after each restart. Until it has found the final point,
  // calcProgress has nothing to measure against. Behind the cover she stands idle; in any other
  // game status she walks at once.
  eng::Object* fp = scene().find(objectName::FinalPoint);
  finalPoint = fp;
  playerState = global::gameStatus() == status::cover ? state::idle : state::walk;
  setAnimation(playerState.str());
}

// Called from the space key and from a new touch while the cover is on. The status must become
// play here, because calcProgress reports nothing in any other status.
void player::startGame() {
  if (::ui* hud = ui.get()) hud->hideCover();
  global::gameStatus() = status::play;
  playerState = state::walk;
  setAnimation("walk");
  startBots();
}

// Rivals start with the run, hidden or not.
void player::startBots() {
  if (bot* rival = bot1.get()) rival->startPlay();
  if (bot* rival = bot2.get()) rival->startPlay();
}

// Puts the run's values, pose and timers back to their starting point. The hair swing is off from
// here until "swingBoneOn" runs 0.1 s later, which spans the jump back to the origin.
void player::restart() {
  swingBoneOff();
  accessoriesType = 0;
  object().setActive(true);
  // Both are set, so the hair is short at once instead of easing down from its old length.
  hairScale = targetHairScale = 0.3f;
  // Any incHair or decHair step still scheduled sees its flag cleared and ends its chain.
  incEnter = decEnter = false;
  chairTwistScale = 1.0f;
  chairTime = strafe = strafeAngle = chairStrafe = 0.0f;
  onFinishMeter = false;
  invoke("prepare", 0.1f);
  transform().setRotation(startAngle);
  // Must come before playerState is overwritten and before the chair is destroyed, since it reads
  // both to tell whether a flight or ride was cut short.
  endInterruptedRide();
  playerState = state::walk;
  setAnimation("walk");
  // walkBlock eases the speed up from zero, so each run starts with a short acceleration.
  currentSpeed = 0.0f;
  // Does nothing if the hair is already blue. From another colour it goes through the full paint,
  // with effect, sound and haptic pulse.
  paintHair(colour::blue);
  if (eng::Object* c = chair.get()) scene().destroy(*c);
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPose({0, 0, 0}, kNoRotation);
  if (eng::Transform* y = tf(playerYPivot)) y->setLocalRotation(euler(0, 90, 0));
  if (eng::Transform* m = tf(playerObj)) m->setLocalPose({0, 0, 0}, kNoRotation);
  transform().setPosition({0, 0, 0});
  if (eng::Rigidbody* body = rb.get()) body->setVelocity({0, 0, 0});
  startBots();
  invoke("swingBoneOn", 0.1f);
  if (eng::Transform* l = tf(hairLeft)) l->setLocalRotation(kNoRotation);
  if (eng::Transform* r = tf(hairRight)) r->setLocalRotation(kNoRotation);
}

// A run cut short in flight or on a chair (a death, a retry) would otherwise
// leave the body kinematic, the spin and effects on and the slow pulse
// buzzing through the next run.
void player::endInterruptedRide() {
  // The kinematic body counts as well as the state, because playerState may already have moved on
  // from twist while the body is still held.
  const bool flying = playerState == state::twist || (rb && rb->isKinematic());
  eng::Object* seat = chair.get();
  // A chair that is merely referenced does not count as a ride; it has to hang somewhere below her
  // own transform.
  const bool riding = seat && seat->transform().isChildOf(transform());
  if (!flying && !riding) return;
  if (::ui* hud = ui.get()) hud->stopSlowVibrate();
  if (flying) {
    stopFx(hairFxLong);
    stopFx(whirlFx);
    if (eng::Rigidbody* body = rb.get()) body->setKinematic(false);
    targetTwistSpeed = 0.0f;
  }
}

void player::swingBoneOn() { global::swingBoneEnabled() = true; }
void player::swingBoneOff() { global::swingBoneEnabled() = false; }

// The boost fades by itself: walkBlock and chairPrepareBlock ease currentSpeed back to speed each
// frame. For example 1.5 jumps to 1.95 and then settles again.
void player::tapToRun() { currentSpeed *= 1.3f; }

// ---------------------------------------------------------------- animation and face

void player::setAnimation(std::string_view type) {
  // The name is recorded even when it has no animation number; in that case the animator and the
  // model are left alone.
  animationState = type;
  const int number = animationNumber(type);
  if (number < 0) return;
  // Standing, walking and the take-off start from a straight body.
  const bool resetsModel = number <= 2;
  eng::Transform* model = tf(playerObj);
  if (resetsModel && model) model->setLocalRotation(kNoRotation);
  if (eng::Animator* a = playerAnimator.get()) {
    a->setInteger("state", number);
    // Clips 0 and 1 play at her running speed, the others at normal speed. While she walks,
    // walkBlock sets the playback speed again each frame.
    a->setSpeed(number <= 1 ? speed : 1.0f);
  }
  if (resetsModel && model) model->setLocalRotation(kNoRotation);
  if (type == "twistStart") showSmile("");
}

// lastSmile remembers the face shown, so a bad face is not restarted while it is up, and an empty
// type hides a bad face but leaves a good one alone. Two cuts in a row play "showBadSmile" once,
// and the next addHair plays "hideSmile". lastSmile is kept up to date even without a HUD.
void player::showSmile(std::string_view type) {
  ::ui* hud = ui.get();
  eng::Object* face = hud ? hud->smile.get() : nullptr;
  eng::Animation* clips = face ? face->getComponent<eng::Animation>() : nullptr;
  const auto play = [&](const char* clip) {
    if (clips) clips->play(clip);
  };
  if (type.empty() && lastSmile == "bad") {
    play("hideSmile");
    lastSmile = "good";
  }
  if (type == "good") {
    play("showGoodSmile");
    lastSmile = "good";
  }
  if (type == "bad" && lastSmile != "bad") {
    play("showBadSmile");
    lastSmile = "bad";
  }
}

// ---------------------------------------------------------------- controls

void player::checkControls() {
  const eng::Input* input = scene().system<eng::Input>();
  if (!input) return;
  const float dt = time().deltaTime;
  using eng::Key;
  // Keys and touch move strafe in these two states and chairStrafe on the chair; in other states
  // they steer nothing.
  const bool steers = playerState == state::walk || playerState == state::twist;
  const bool rides = playerState == state::chairride;

  if (input->keyDown(Key::G)) global::swingBoneEnabled() = false;
  if (input->keyDown(Key::H)) global::swingBoneEnabled() = true;
  if (input->key(Key::A)) {
    if (steers) {
      // A held key strafes one unit a second with a fixed yaw of 20 degrees, while a finger's yaw
      // depends on its speed.
      strafe -= dt;
      strafeAngle = -20.0f;
    } else if (rides) {
      chairStrafe -= kChairKeySpeed * dt;
    }
  }
  if (input->keyUp(Key::A)) strafeAngle = 0.0f;
  if (input->key(Key::D)) {
    if (steers) {
      strafe += dt;
      strafeAngle = 20.0f;
    } else if (rides) {
      chairStrafe += kChairKeySpeed * dt;
    }
  }
  if (input->keyUp(Key::D)) strafeAngle = 0.0f;
  if (input->key(Key::Z)) {
    targetHairScale -= dt;
    if (targetHairScale < 0.1f) targetHairScale = 0.1f;
  }
  if (input->key(Key::X)) targetHairScale += dt;
  if (input->keyDown(Key::Space)) {
    // Not under a screen that pauses the game (settings, consent): its catcher
    // stops taps, and the key must not slip past it.
    if (global::coverOn() && time().timeScale > 0.0f) startGame();
    tapped = true;
  }
  if (input->keyUp(Key::Space)) tapped = false;

  readTouch();
  // Clamped after both keys and touch have been applied, so neither can push the chair past its
  // reach.
  chairStrafe = eng::clamp(chairStrafe, -kChairReach, kChairReach);
}

// Only the first finger the game owns steers; a finger that began on a
// button or toggle belongs to the UI and is skipped.
void player::readTouch() {
  // Dereferenced without a check because checkControls has already returned if there is no input
  // system.
  const eng::Input& input = *scene().system<eng::Input>();
  const eng::Touch* touch = nullptr;
  for (const eng::Touch& t : input.touches()) {
    if (!input.isClaimed(t.fingerId)) {
      touch = &t;
      break;
    }
  }
  if (!touch) return;
  const float x = touch->position.x;
  switch (touch->phase) {
    case eng::TouchPhase::Began:
      tapped = true;
      if (global::coverOn()) startGame();
      prevTouchX = startPosX = x;
      prevTouchTime_ = time().time;
      break;
    case eng::TouchPhase::Moved: {
      // Zero means no drag is under way. Began stores the finger's position and Ended clears it,
      // so a move without a start is ignored.
      if (startPosX == 0.0f) break;
      // At least 1, so a screen without a width cannot cause a division by zero.
      const float width = static_cast<float>(std::max(1, scene().screen().width));
      const float travel = (x - prevTouchX) / width;  // in screen widths
      const float d = travel * kDragGain;
      const float elapsed = static_cast<float>(time().time - prevTouchTime_);
      // The last reading is updated in every state, so travel made while she cannot steer is not
      // applied later in one jump.
      prevTouchX = x;
      prevTouchTime_ = time().time;
      if (playerState == state::walk || playerState == state::twist) {
        strafe += d;
        // Paused, no time passes: the yaw keeps its value.
        if (elapsed > 0.0f) strafeAngle = d * 1000.0f * (kSteerFrame / elapsed);
      } else if (playerState == state::chairride) {
        chairStrafe += travel * kChairDragGain;
      }
      strafeAngle = eng::clamp(strafeAngle, -90.0f, 90.0f);
      break;
    }
    case eng::TouchPhase::Ended:
      startPosX = 0.0f;
      tapped = false;
      strafeAngle = 0.0f;
      break;
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Canceled:
      break;
  }
}

// ---------------------------------------------------------------- the frame

void player::update() {
  const float dt = time().deltaTime;
  // The upper limit for all growth. addHair can overshoot it, for example from 3.85 to 4.05, and
  // is cut back to 4 here on the next frame.
  if (targetHairScale > 4.0f) targetHairScale = 4.0f;
  // Every frame, flight or not: a level without a flight still fills its bar.
  calcProgress();
  hairScale = easeToward(hairScale, targetHairScale, 10.0f, dt);
  checkControls();
  // Has to run after the controls and before the pivot is placed, so that an out-of-range strafe
  // is never shown.
  clampStrafe();
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPosition({strafe, 0, 0});
  if (eng::Transform* w = tf(whirlFx)) {
    const vec3 p = transform().position();
    const eng::Transform* m = tf(playerObj);
    const float mx = m ? m->localPosition().x : 0.0f;
    w->setPosition({p.x, p.y - 1.2f, p.z - mx});
  }
  const float h = hairScale;
  // Depth has a floor of 0.25, which takes over below a hair scale of about 0.16. At 0.1 the size
  // is 0.175, 0.175, 0.25; at 1 it is 1.75, 1.75, 1.55.
  const vec3 hairSize{1.75f * h, 1.75f * h, std::max(1.55f * h, 0.25f)};
  if (eng::Transform* l = tf(hairLeft)) l->setLocalScale(hairSize);
  if (eng::Transform* r = tf(hairRight)) r->setLocalScale(hairSize);

  if (playerState == state::finish) finishRunOnBlock(dt);  // before "tower": one move in the frame the run ends
  if (playerState == state::tower) towerBlock(dt);
  if (playerState == state::walk) walkBlock(dt);
  if (playerState == state::twist) twistBlock(dt);
  // Comes after twistBlock, so a flight started here makes its first move on the next frame. It is
  // tried again each frame while canFly is set, and startFly refuses when the hair is too short.
  if (playerState != state::twist && canFly) startFly();
  if (playerState == state::chairprepare) chairPrepareBlock(dt);
  if (playerState == state::chair) settleOnChair(dt);
  if (playerState == state::chairride) chairRideBlock(dt);
  if (playerState == state::die) fallBlock(dt);
  if (playerState == state::chairdrop) {
    if (::ui* hud = ui.get()) hud->stopSlowVibrate();
    slideOffChair(dt, chairStrafe);
  }

  easeSpin(dt);
  // The state blocks set just the target; easing it in one place keeps the swing from jumping when
  // the state changes.
  global::swingAngleDrag() = easeToward(global::swingAngleDrag(), targetSwingAngle, 5.0f, dt);
}

// Runs after update, so the accessories are sized from this frame's hairScale.
void player::lateUpdate() { resetAccessoriesScale(); }

void player::walkBlock(float dt) {
  const float h = hairScale;
  // Longer hair runs faster: a scale of 0.3 gives about 1.22 and the maximum of 4 gives 2.375.
  speed = (0.9f + 0.25f * h) * 1.25f;
  slowdown = easeToward(slowdown, 1.0f, 5.0f, dt);
  // A flight that ends off the ground lands with the idle clip (see stopFly); this brings the walk
  // clip back.
  if (animationState == "idle") setAnimation("walk");
  if (eng::Animator* a = playerAnimator.get()) a->setSpeed(currentSpeed * 1.5f * slowdown);
  currentSpeed = easeToward(currentSpeed, speed, 5.0f, dt);
  // The factors make 3.5 units a second for each unit of currentSpeed, so at hair scale 0.3 and
  // full pace she covers about 4.27 units a second.
  advance({dt * currentSpeed * slowdown * 2.5f * 1.4f, 0, 0});
  targetSwingAngle = swingTargetFor(h);
  // Falling or jumping without a flight uses a small fixed swing, whatever the hair length.
  if (!onGround && !canFly) targetSwingAngle = 20.0f;
  easeLocalRotation(tf(playerStrafePivot), euler(0, strafeAngle, 0), 10.0f, dt);
  easeLocalRotation(tf(hairLeft), kNoRotation, 10.0f, dt);
  easeLocalRotation(tf(hairRight), euler(0, 0, -16.0f * h), 10.0f, dt);
  yPos = easeToward(yPos, 0.0f, 7.5f, dt);
}

// ---------------------------------------------------------------- hair

void player::addHair() {
  // From 3.9 upward a pickup neither grows the hair nor pays a coin, but it still clears a bad
  // face.
  if (targetHairScale < 3.9f) {
    targetHairScale += 0.2f;
    payGrowthCoin();
  }
  showSmile("");
}

// Repeats itself every 0.2 s while incEnter stays set. Three steps add 0.2, as much as one
// addHair, but each step pays its own coin.
void player::incHair() {
  if (!incEnter) return;
  targetHairScale += 0.06666667f;
  payGrowthCoin();
  playSound(scene(), Sound::Grow);
  invoke("incHair", 0.2f);
}

void player::payGrowthCoin() {
  // The total is raised before the HUD reads it, so the number shown includes this coin.
  global::addCoins(1);
  global::levelCollectedCoins() += 1;
  if (::ui* hud = ui.get()) {
    hud->setCoins(global::coins());
    hud->showAddedPoints(1);
  }
  haptic(eng::HapticKind::Light);
}

// Repeats every 0.15 s until decEnter is cleared or the target falls below 0.2. A step needs at
// least 0.2 to begin with, so the target ends no lower than about 0.133, above the 0.1 floor used
// elsewhere. Once ended, the chain must be called again to resume.
void player::decHair() {
  if (!decEnter || targetHairScale < 0.2f) return;
  targetHairScale -= 0.06666667f;
  if (::ui* hud = ui.get()) hud->showAddedPoints(-1);
  haptic(eng::HapticKind::Heavy);
  playSound(scene(), Sound::Shrink);
  invoke("decHair", 0.15f);
}

void player::cutHair() {
  // Tests the hair as it is shown, before the cut, so hair already at its minimum sheds no
  // particles.
  if (hairScale > 0.1f) playFx(hairFx);
  // May go below zero for a moment: 0.5 becomes -0.08 and is raised to 0.1 below. The popup shows
  // -5 however much was really lost.
  targetHairScale -= 0.58f;
  if (::ui* hud = ui.get()) hud->showAddedPoints(-5);
  if (targetHairScale < 0.1f) targetHairScale = 0.1f;
  showSmile("bad");
}

void player::paintHair(std::string_view color) {
  eng::Object* towerObject = scene().find(objectName::FinishTower);
  finishTower* tower = towerObject ? towerObject->getComponent<finishTower>() : nullptr;
  struct Paint {
    std::string_view name;
    const eng::Material& hair;
    const eng::ParticleMaterial& fx;
  };
  const Paint paints[] = {{colour::blue, hairBlue, hairFXBlue},
                          {colour::pink, hairPink, hairFXPink},
                          {colour::green, hairGreen, hairFXGreen},
                          {colour::blonde, hairBlonde, hairFXBlonde}};
  for (const Paint& p : paints) {
    // Skips the colour she already wears, so passing through the same paint twice has no second
    // effect. A name that is not in the table changes nothing.
    if (color != p.name || hairColor == p.name) continue;
    if (eng::ParticleSystem* fx = paintFX.get()) fx->play();
    dyeHair(p.name, p.hair, p.fx, particles(hairFx));
    showSmile("good");
    // The finish tower takes the same material as her hair; a level without a tower skips this.
    if (tower) tower->paint(p.hair);
    haptic(eng::HapticKind::Heavy);
    playSound(scene(), Sound::Paint);
  }
}

void player::resetAccessoriesScale() {
  const float h = hairScale;
  // Accessories grow in three steps, not smoothly with the hair. The limits 0.6 and 1.2 are also
  // those at which the second and third extra groups appear below.
  const float g = h < 0.6f ? 0.85f : (h < 1.2f ? 1.0f : 1.25f);
  const auto scaleAll = [](const std::vector<eng::Ref<eng::Object>>& group, float s) {
    for (const auto& ref : group) {
      if (eng::Object* o = ref.get()) o->transform().setLocalScale(vec3(s));
    }
  };
  const auto showAll = [](const std::vector<eng::Ref<eng::Object>>& group, bool shown, float s) {
    for (const auto& ref : group) {
      eng::Object* o = ref.get();
      if (!o) continue;
      o->setActive(shown);
      if (shown) o->transform().setLocalScale(vec3(s));
    }
  };
  scaleAll(accessories, g);
  // Dividing by h cancels a parent scale that grows with the hair, so the visible size follows g
  // alone. At h = 2 the local scale is 1.25 / 2 = 0.625. This needs h to stay above zero.
  scaleAll(accessories1, g / h);
  showAll(accessories2, h >= 0.6f, g / h);
  showAll(accessories3, h >= 1.2f, g / h);
}

void player::getTailElementsPos() {
  std::vector<eng::Object*> elements;
  scene().findAllWithTag(tag::HairElement, elements);
  // Elements beyond the size of the arrays are ignored, and missing ones leave their slots
  // unchanged.
  const std::size_t n = std::min(elements.size(), tailElementsPos.size());
  for (std::size_t i = 0; i < n; ++i) {
    tailElementsPos[i] = elements[i]->transform().localPosition();
    tailElementsAngle[i] = elements[i]->transform().localRotation();
  }
  global::swingBoneEnabled() = true;
}

// Writes back the poses saved by getTailElementsPos. They are matched by index, so the tag search
// must return the same elements in the same order both times. The swing is off while the poses are
// written and is on afterwards, whatever it was before.
void player::setTailElementsPos() {
  global::swingBoneEnabled() = false;
  std::vector<eng::Object*> elements;
  scene().findAllWithTag(tag::HairElement, elements);
  const std::size_t n = std::min(elements.size(), tailElementsPos.size());
  for (std::size_t i = 0; i < n; ++i) {
    elements[i]->transform().setLocalPose(tailElementsPos[i], tailElementsAngle[i]);
  }
  global::swingBoneEnabled() = true;
}

// ---------------------------------------------------------------- flight

void player::startFly() {
  // Checked here as well as in update, because a runner with the minimum hair must not take off
  // even when canFly is set.
  if (!(hairScale > 0.1f && canFly)) return;
  if (::ui* hud = ui.get()) hud->startSlowVibrate();
  playFx(hairFxLong);
  if (eng::Transform* s = tf(playerStrafePivot)) s->setLocalPosition({0, 0, 0});
  takeOff();
  playFx(whirlFx);
}

void player::twistBlock(float dt) {
  const float h = hairScale;
  // Moves forward at the same 3.5 units per unit of currentSpeed as walking, and climbs at 1.5.
  advance({dt * currentSpeed * 3.5f, dt * currentSpeed * 1.5f, 0});
  targetSwingAngle = 100.0f;
  spinModel(dt);
  easeLocalRotation(tf(hairRight), euler(50, 0, -80), 5.0f, dt);
  // The height offset follows the hair, so she sinks as it burns: the target is 1.5 at scale 2 and
  // -0.2 at 0.3.
  yPos = easeToward(yPos, h - 0.5f, 2.5f, dt);
  // Flight burns 0.4 of hair a second, so a scale of 1.3 lasts roughly three seconds. The target
  // has no floor while she flies, which lets it pull hairScale down to 0.1 and end the flight; the
  // floor is put back at that point.
  if (h > 0.1f) {
    targetHairScale -= 0.4f * dt;
  } else {
    targetHairScale = 0.1f;
    stopFly();
  }
  if (!canFly) stopFly();
}

void player::stopFly() {
  if (::ui* hud = ui.get()) hud->stopSlowVibrate();
  stopFx(hairFxLong);
  land(onGround ? "walk" : "idle");
  if (eng::Transform* m = tf(playerObj)) m->setLocalRotation(kNoRotation);
  resetPlayerAngle = true;
  strafeAngle = 0.0f;
}

// ---------------------------------------------------------------- chair

void player::chairPrepareBlock(float dt) {
  // Walks her on toward the seat with the speed walkBlock last worked out; it is not recalculated
  // from the hair here.
  slowdown = easeToward(slowdown, 1.0f, 5.0f, dt);
  approachChair(dt);
  if (eng::Animator* a = playerAnimator.get()) a->setSpeed(currentSpeed * 1.5f * slowdown);
  currentSpeed = easeToward(currentSpeed, speed, 5.0f, dt);
  advance({dt * currentSpeed * slowdown * 2.5f * 1.4f, 0, 0});
  targetSwingAngle = swingTargetFor(hairScale);
}

// Her finger steers the ride while it is down; let go, the ride comes back
// to the middle and rocks wider.
void player::chairRideBlock(float dt) {
  // chairStrafe is changed before rideChair uses it, so the drift shows in the same frame.
  if (!tapped) chairStrafe = easeToward(chairStrafe, 0.0f, kChairReturn, dt);
  rideChair(dt, chairStrafe, chairTwistScale);
  // The scale stays at 1 until chairTime passes one full turn of 2 pi. After that it is chosen
  // each frame, 0.75 with the finger down and 1.2 without, and having left 1 it no longer waits
  // for chairTime.
  if (!(chairTwistScale == 1.0f && chairTime <= kTwoPi)) chairTwistScale = tapped ? 0.75f : 1.2f;
}

void player::dropChair() {
  leaveChair();
  // Under the play status calcProgress fills the bar again.
  global::gameStatus() = status::play;
}

// ---------------------------------------------------------------- finish

void player::finishStart() {
  // Fixes the pace at 1, so the finish run goes at 8 units a second however long her hair is.
  currentSpeed = 1.0f;
  speed = 1.0f;
  playerState = state::tower;
  global::gameStatus() = status::towerprepare;
  towerTime = 0.0f;
}

void player::towerBlock(float dt) {
  strafe = easeToward(strafe, 0.0f, 7.0f, dt);
  strafeAngle = easeToward(strafeAngle, 0.0f, 7.0f, dt);
  eng::Transform* s = tf(playerStrafePivot);
  if (s) s->setLocalPosition({strafe, 0, 0});
  easeLocalRotation(s, euler(0, strafeAngle, 0), 10.0f, dt);
  // towerTime rises by 5 a second, so 4.25 is reached after about 0.85 s, or some 6.8 units of
  // running. The frame that switches the state still moves her below, and finishRunOnBlock takes
  // over on the next one.
  if (towerTime > 4.25f) {
    global::gameStatus() = status::tower;
    playerState = state::finish;
  }
  towerTime += 5.0f * dt;
  advance({currentSpeed * dt * kFinishRunSpeed, 0, 0});
}

// The finish run ends after 0.85 s wherever she is, and the frame time
// decides how far that was: she runs on at the same speed until the tower
// takes her over, so a tower just past the run's length is reached at any
// frame rate instead of leaving her standing short of it.
void player::finishRunOnBlock(float dt) { advance({currentSpeed * dt * kFinishRunSpeed, 0, 0}); }

void player::finish() {
  ::ui* hud = ui.get();
  if (hud) hud->showConfetti();
  // No state block in update handles win, so she stops running here while the confetti plays, and
  // the win screen follows 1.75 s later.
  playerState = state::win;
  global::gameStatus() = status::win;
  playSound(scene(), Sound::WinSting);
  if (hud) hud->invoke("showWin", 1.75f);
}

void player::finishMeter() {
  // Runs once per run; restart clears the flag.
  if (onFinishMeter) return;
  onFinishMeter = true;
  setAnimation("roll");
  playerState = state::roll;
}

void player::calcProgress() {
  if (global::gameStatus() != status::play) return;
  eng::Object* fp = finalPoint.get();
  if (!fp) return;
  // Assumes the run starts at x = 0, where restart puts her: at x = 50 with the final point at 200
  // the progress is 0.25. The value is not clamped here.
  const float p = transform().position().x / fp->transform().position().x;
  if (::ui* hud = ui.get()) hud->setProgress(p);
  global::playersProgress()[0] = p;
}
