// Tweens: scale tweens, scale punches, position shakes, endless rotations
// and delayed calls, in game time (follows the time scale) or real time
// (unscaled, keeps running while the game is paused at time scale 0).
//
// Owned by the Engine and advanced once per frame (phase 7) by update(time);
// components reach it as scene().system<eng::Tweens>(). Object tweens hold a
// Ref<Object>: once the object is destroyed the tween ends silently, touching
// nothing and calling nothing. A TweenId is a slot plus a generation, so a
// stale id is simply inactive. Tweens made inside a callback start advancing
// in the next frame. Steady updates allocate nothing once the pool has grown.
//
// What each kind writes (local values, relative to the value at creation):
//   scaleTo        localScale to a uniform value, easing out (quadratic)
//   punchScale     localScale swings around its start, ends exactly on it
//   shakePosition  localPosition jitters around its start, ends exactly on it
//   rotateForever  localRotation turns by a fixed rotation per turn, for ever
//
//     auto& tw = *scene().system<eng::Tweens>();
//     tw.scaleTo(visual, 0.5f * s, 0.3f);
//     tw.punchScale(coins, {0.1f, 0.1f, 0.1f}, 1.0f, 10, 1.0f, [this] { next(); });
//     id_ = tw.delayedCall(0.1f, [this] { check(); }, eng::Clock::Real);
//     if (tw.isActive(id_)) tw.kill(id_);
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/tween/waypoint_path.h"

namespace eng {

class Object;
struct Time;

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: none; live generations start at 1

  explicit operator bool() const { return generation != 0; }
  bool operator==(const TweenId&) const = default;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Durations and delays that are negative or not finite are reported and
  // treated as 0 (the tween finishes in the next update).
  TweenId scaleTo(Object& target, float uniformScale, float duration, Clock clock = Clock::Game,
                  std::function<void()> onComplete = {});
  TweenId punchScale(Object& target, vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                     std::function<void()> onComplete = {}, Clock clock = Clock::Game);
  // Strength is the largest offset per axis; randomness in degrees (0..180)
  // bends each swing away from the opposite of the last one.
  TweenId shakePosition(Object& target, float duration, vec3 strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true,
                        Clock clock = Clock::Game);
  // Turns about the axis of `localDegreesPerTurn` by its length in degrees
  // every `secondsPerTurn` (linear), each turn starting where the last ended.
  // Never completes; secondsPerTurn <= 0 is refused (returns none).
  TweenId rotateForever(Object& target, vec3 localDegreesPerTurn = {0, 0, 360},
                        float secondsPerTurn = 0.5f, Clock clock = Clock::Game);
  TweenId delayedCall(float delay, std::function<void()> fn, Clock clock = Clock::Game);
  // Same, but dropped silently if `owner` is destroyed first.
  TweenId delayedCall(Object& owner, float delay, std::function<void()> fn, Clock clock = Clock::Game);

  // Ends a tween. With complete, the target first takes its end value
  // (scale: the target value; punch, shake: the start) and the callback (or
  // the delayed function) runs; an endless rotation just stops.
  void kill(TweenId id, bool complete = false);
  // Alive and, for object tweens, its object not destroyed.
  bool isActive(TweenId id) const;
  // Ends every tween of `target` without completing it.
  void killAll(Object& target);
  std::size_t activeCount() const { return active_; }

  void update(const Time& time);

 private:
  enum class Kind : std::uint8_t { Scale, Punch, Shake, Rotate, Delay };

  struct Tween {
    std::uint32_t generation = 0;
    bool alive = false;
    bool hasTarget = false;
    Kind kind = Kind::Delay;
    Clock clock = Clock::Game;
    std::uint64_t bornInUpdate = 0;
    Ref<Object> target;
    float elapsed = 0.0f;
    float duration = 0.0f;
    vec3 start{0.0f};  // value at creation (scale, punch, shake)
    vec3 end{0.0f};    // scaleTo: the end scale
    // Punch and shake: the current segment of the path.
    WaypointPath path;
    PunchPath punch;
    ShakeWalk shake;
    bool snapping = false;
    int segment = 0;
    vec3 segmentFrom{0.0f};
    vec3 segmentTo{0.0f};
    // Endless rotation.
    quat turnStart{1, 0, 0, 0};
    vec3 turnAxis{0, 0, 1};
    float turnDegrees = 0.0f;
    std::function<void()> onComplete;
  };

  TweenId add(Kind kind, Object* target, float duration, Clock clock, std::function<void()> onComplete);
  // Advances one tween; true when it has run its course.
  bool advance(Tween& t, float dt, Object* target);
  void applyPath(Tween& t, Object& target);
  void applyEnd(Tween& t, Object& target);
  // Frees the slot and returns its callback (to be called after the slot is
  // safe to reuse).
  std::function<void()> release(std::uint32_t index);
  Object* liveTarget(const Tween& t) const;

  std::vector<Tween> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t active_ = 0;
  std::uint64_t updates_ = 0;
  Random random_;  // shakes draw from their own sequence, not the game's
};

}  // namespace eng
