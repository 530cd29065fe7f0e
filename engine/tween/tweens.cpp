/*
 * Animates object transforms and runs timed callbacks from a pool of reusable slots. Creation goes
 * through add(), which claims a slot, after which the caller fills in the fields its kind needs.
 * Each update() walks the slots and lets advance() move a tween's clock and write its value,
 * through applyPath() for punches and shakes and applyEnd() at the finish. A finished tween is
 * released before its callback runs, so the callback may freely create or kill tweens. Adding can
 * reallocate slots_, so no reference to a slot may be kept across add() or a callback.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/easing.h"

namespace eng {

namespace {
constexpr std::size_t kInitialSlots = 128;

float checkedSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  logError(std::string("Tweens: ") + what + " must be a finite number of seconds >= 0; using 0");
  return 0.0f;
}
}  // namespace

Tweens::Tweens() {
  slots_.reserve(kInitialSlots);
  free_.reserve(kInitialSlots);
}

Tweens::~Tweens() = default;

TweenId Tweens::add(Kind kind, Object* target, float duration, Clock clock, std::function<void()> onComplete) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Tween& t = slots_[index];
  // The generation outlives the reset of the slot: an id from the previous use no longer matches,
  // and the first use gets 1 because 0 means no tween.
  const std::uint32_t generation = t.generation + 1;
  t = Tween{};
  t.generation = generation;
  t.alive = true;
  t.kind = kind;
  t.clock = clock;
  // A tween made in a callback during update 6 is stamped 6 and skipped until update 7. One made
  // between updates 5 and 6 is stamped 5 and advances in update 6.
  t.bornInUpdate = updates_;
  t.hasTarget = target != nullptr;
  t.target = target;
  t.duration = duration;
  t.onComplete = std::move(onComplete);
  ++active_;
  return TweenId{index, generation};
}

TweenId Tweens::scaleTo(Object& target, float uniformScale, float duration, Clock clock,
                        std::function<void()> onComplete) {
  const TweenId id = add(Kind::Scale, &target, checkedSeconds(duration, "scaleTo duration"), clock,
                         std::move(onComplete));
  // The slot is looked up after add(), which may have moved the whole vector.
  Tween& t = slots_[id.index];
  t.start = target.transform().localScale();
  t.end = vec3(uniformScale);
  return id;
}

TweenId Tweens::punchScale(Object& target, vec3 punch, float duration, int vibrato, float elasticity,
                           std::function<void()> onComplete, Clock clock) {
  duration = checkedSeconds(duration, "punchScale duration");
  const TweenId id = add(Kind::Punch, &target, duration, clock, std::move(onComplete));
  Tween& t = slots_[id.index];
  t.start = target.transform().localScale();
  t.path = {.count = WaypointPath::waypointCount(vibrato, duration), .duration = duration, .growing = true};
  t.punch = {.punch = punch, .elasticity = elasticity};
  // Waypoints are offsets from the start value. segmentFrom is still zero from the reset, so the
  // first segment leaves from the object's own scale.
  t.segmentTo = t.punch.waypoint(0, t.path.count);
  return id;
}

TweenId Tweens::shakePosition(Object& target, float duration, vec3 strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut, Clock clock) {
  duration = checkedSeconds(duration, "shakePosition duration");
  const TweenId id = add(Kind::Shake, &target, duration, clock, {});
  Tween& t = slots_[id.index];
  t.start = target.transform().localPosition();
  // Segments lengthen only for a fading shake, which slows as it weakens; without fading they all
  // last equally long.
  t.path = {.count = WaypointPath::waypointCount(vibrato, duration), .duration = duration, .growing = fadeOut};
  t.shake = {.strength = strength, .randomness = randomness, .fadeOut = fadeOut};
  t.snapping = snapping;
  t.segmentTo = t.shake.next(0, t.path.count, random_);
  return id;
}

TweenId Tweens::rotateForever(Object& target, vec3 localDegreesPerTurn, float secondsPerTurn, Clock clock) {
  // Written as a negated test so that NaN is refused too. Zero has to be kept out because
  // advance() subtracts whole turns until less than one is left.
  if (!(std::isfinite(secondsPerTurn) && secondsPerTurn > 0.0f)) {
    logError("Tweens: rotateForever needs secondsPerTurn > 0; not started");
    return {};
  }
  const TweenId id = add(Kind::Rotate, &target, secondsPerTurn, clock, {});
  Tween& t = slots_[id.index];
  t.turnStart = target.transform().localRotation();
  const float degrees = glm::length(localDegreesPerTurn);
  // A zero vector has no axis to normalize. The tween then stays active with the default axis and
  // 0 degrees, holding the rotation it started from.
  if (degrees > 0.0f && std::isfinite(degrees)) {
    t.turnDegrees = degrees;
    t.turnAxis = localDegreesPerTurn / degrees;
  }
  return id;
}

TweenId Tweens::delayedCall(float delay, std::function<void()> fn, Clock clock) {
  return add(Kind::Delay, nullptr, checkedSeconds(delay, "delayedCall delay"), clock, std::move(fn));
}

TweenId Tweens::delayedCall(Object& owner, float delay, std::function<void()> fn, Clock clock) {
  return add(Kind::Delay, &owner, checkedSeconds(delay, "delayedCall delay"), clock, std::move(fn));
}

Object* Tweens::liveTarget(const Tween& t) const { return t.hasTarget ? t.target.get() : nullptr; }

bool Tweens::isActive(TweenId id) const {
  if (!id || id.index >= slots_.size()) return false;
  const Tween& t = slots_[id.index];
  if (!t.alive || t.generation != id.generation) return false;
  return !t.hasTarget || t.target.get() != nullptr;
}

// Moves the callback out before the slot joins the free list, since the next add() may overwrite
// it. The generation stays as it is; `alive` being false already makes the old id inactive.
std::function<void()> Tweens::release(std::uint32_t index) {
  Tween& t = slots_[index];
  std::function<void()> callback = std::move(t.onComplete);
  t.onComplete = nullptr;
  t.alive = false;
  t.target.reset();
  free_.push_back(index);
  --active_;
  return callback;
}

void Tweens::kill(TweenId id, bool complete) {
  if (!id || id.index >= slots_.size()) return;
  Tween& t = slots_[id.index];
  if (!t.alive || t.generation != id.generation) return;
  Object* target = liveTarget(t);
  const bool targetGone = t.hasTarget && !target;
  // A callback is also dropped when the tween's object is gone, even if completion was asked for.
  const bool completes = complete && !targetGone && t.kind != Kind::Rotate;
  if (completes && target) applyEnd(t, *target);
  // Released before the call, so inside the callback this id is already inactive and its slot can
  // be reused. `t` must not be used from here on.
  std::function<void()> callback = release(id.index);
  if (completes && callback) callback();
}

void Tweens::killAll(Object& target) {
  const Ref<Object> ref = target.ref();
  if (!ref) return;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    // The returned callback is discarded, so nothing runs, and the objects keep the values they
    // have reached.
    if (slots_[i].alive && slots_[i].hasTarget && slots_[i].target == ref) release(i);
  }
}

void Tweens::applyEnd(Tween& t, Object& target) {
  Transform& tr = target.transform();
  switch (t.kind) {
    case Kind::Scale: tr.setLocalScale(t.end); break;
    // Punches and shakes return to the stored start value itself, so repeated ones leave no
    // rounding error behind.
    case Kind::Punch: tr.setLocalScale(t.start); break;
    case Kind::Shake: tr.setLocalPosition(t.start); break;
    case Kind::Rotate:
    case Kind::Delay: break;
  }
}

void Tweens::applyPath(Tween& t, Object& target) {
  // Step to the segment that contains the elapsed time; each new waypoint is
  // made as it is reached.
  while (t.segment < t.path.count - 1 && t.elapsed >= t.path.segmentEnd(t.segment)) {
    ++t.segment;
    t.segmentFrom = t.segmentTo;
    t.segmentTo = t.kind == Kind::Punch ? t.punch.waypoint(t.segment, t.path.count)
                                         : t.shake.next(t.segment, t.path.count, random_);
  }
  const float s0 = t.path.segmentStart(t.segment);
  const float length = t.path.segmentEnd(t.segment) - s0;
  // A segment with no length counts as fully covered, which avoids dividing by zero.
  const float f = length > 0.0f ? easeOutQuad(clamp01((t.elapsed - s0) / length)) : 1.0f;
  const vec3 value = t.start + lerp(t.segmentFrom, t.segmentTo, f);
  if (t.kind == Kind::Punch) {
    target.transform().setLocalScale(value);
  } else {
    target.transform().setLocalPosition(t.snapping ? glm::round(value) : value);
  }
}

// `target` may be null only for a delayed call; update() has already released tweens whose object
// is gone.
bool Tweens::advance(Tween& t, float dt, Object* target) {
  t.elapsed += dt;
  if (t.kind == Kind::Rotate) {
    const quat fullTurn = glm::angleAxis(t.turnDegrees * kDeg2Rad, t.turnAxis);
    // Whole turns are folded into turnStart and the remainder is kept. With 0.5 s per 360-degree
    // turn, 1.2 s elapsed gives two turns and 0.2 s left, drawn as 144 degrees. Normalizing stops
    // rounding errors from building up over many turns.
    while (t.elapsed >= t.duration) {
      t.elapsed -= t.duration;
      t.turnStart = glm::normalize(t.turnStart * fullTurn);
    }
    const float part = t.turnDegrees * (t.elapsed / t.duration);
    target->transform().setLocalRotation(t.turnStart * glm::angleAxis(part * kDeg2Rad, t.turnAxis));
    return false;
  }
  // Checked before the divisions below, so duration is above zero there. A zero duration finishes
  // here even when dt is 0, as under a paused game clock.
  if (t.elapsed >= t.duration) {
    if (target) applyEnd(t, *target);
    return true;
  }
  switch (t.kind) {
    case Kind::Scale: {
      // Halfway through the time f is 0.75, so a scale going from 1 to 0 is already at 0.25.
      const float f = easeOutQuad(t.elapsed / t.duration);
      target->transform().setLocalScale(lerp(t.start, t.end, f));
      break;
    }
    case Kind::Punch:
    case Kind::Shake: applyPath(t, *target); break;
    case Kind::Rotate:
    case Kind::Delay: break;
  }
  return false;
}

void Tweens::update(const Time& time) {
  ++updates_;
  const std::size_t n = slots_.size();  // tweens made during this walk wait a frame
  for (std::uint32_t i = 0; i < n; ++i) {
    // No reference held across callbacks: they may add tweens and grow slots_.
    Tween& t = slots_[i];
    // The birth check is needed besides the fixed `n`, because a callback's new tween may take a
    // freed slot further along this same walk.
    if (!t.alive || t.bornInUpdate == updates_) continue;
    Object* target = liveTarget(t);
    if (t.hasTarget && !target) {
      release(i);  // its object is gone: end without a word
      continue;
    }
    const float dt = t.clock == Clock::Real ? time.unscaledDeltaTime : time.deltaTime;
    if (!advance(t, dt, target)) continue;
    std::function<void()> callback = release(i);
    if (callback) callback();
  }
}

}  // namespace eng
