/*
 * Turns an animator's state number and clocks into joint rotations, so a character moves without
 * baked clips. Each frame lateUpdate() asks target() for the full pose of that state, eases
 * current_ toward it and hands the result to apply(), which writes the transforms. snapTo() takes
 * the same path without the easing. The joints are looked up once, on first need, and the pelvis
 * height found then is the base for later lifts. setFace() stands apart and only switches face
 * parts.
 */
#include "game/content/models/runner_poser.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/content/models/model_instance.h"
#include "game/core/game_context.h"

namespace models {

namespace {

constexpr float kTwoPi = 6.2831855f;
// One full cycle, a step with each leg, takes 1 / 0.9 = 1.11 seconds of playback time.
constexpr float kStridesPerPlaybackSecond = 0.9f;

eng::Transform* joint(eng::Object& root, std::string_view name) {
  eng::Object* o = findPart(root, name);
  return o ? &o->transform() : nullptr;
}

// Blends plain degrees per axis, so going from -150 to 150 swings through 0 and not the short way
// round.
eng::vec3 ease(eng::vec3 from, eng::vec3 to, float f) { return from + (to - from) * f; }

}  // namespace

// Must run before apply() first moves the hips: hipsRest_ is read from the live transform, and a
// later reading would already contain a lift. found_ is set even when joints are missing, so the
// search is not repeated and parts added afterwards are not picked up.
void RunnerPoser::findJoints() {
  eng::Object& root = object();
  hips_ = joint(root, "Hips");
  body_ = joint(root, "Body");
  head_ = joint(root, "Head");
  armLeft_ = joint(root, "ArmLeft");
  armRight_ = joint(root, "ArmRight");
  legLeft_ = joint(root, "LegLeft");
  legRight_ = joint(root, "LegRight");
  shinLeft_ = joint(root, "ShinLeft");
  shinRight_ = joint(root, "ShinRight");
  if (hips_) hipsRest_ = hips_->localPosition();
  animator_ = object().getComponentInParent<eng::Animator>();
  if (!animator_) animator_ = object().getComponentInChildren<eng::Animator>(true);
  found_ = true;
}

void RunnerPoser::start() {
  // Her limbs touch nothing: unseen, she keeps the pose she was built in.
  if (gameContext(scene()).unseen) {
    setEnabled(false);
    return;
  }
  if (!found_) findJoints();
}

// Builds a pose from zero, so a joint that a state does not mention returns to 0 degrees. No state
// sets hips; the somersault reaches them through the spin of apply().
RunnerPoser::Angles RunnerPoser::target(RunnerState state, float playback, float stateTime) {
  Angles a;
  const float p = kTwoPi * kStridesPerPlaybackSecond * playback;
  switch (state) {
    case RunnerState::Walk:
    case RunnerState::Run:
    case RunnerState::StandUp: {
      // Walk and StandUp share the smaller swing; only Run gets the wide one. At a quarter cycle s
      // is 1, so a running left leg is at -50, the right at 50 and the left arm at 45, opposite
      // its leg.
      const bool run = state == RunnerState::Run;
      const float stride = run ? 50.0f : 38.0f;
      const float knee = run ? 75.0f : 55.0f;
      const float s = std::sin(p), c = std::cos(p);
      a.legLeft = {-stride * s, 0, 0};
      a.legRight = {stride * s, 0, 0};
      // The knee folds while the leg swings forward underneath.
      a.shinLeft = {knee * std::max(0.0f, c) + 8.0f, 0, 0};
      // Half a cycle behind the left knee: at p = 0 a running left shin is at 83 and the right at
      // 8. The constant 8 keeps both knees slightly bent.
      a.shinRight = {knee * std::max(0.0f, -c) + 8.0f, 0, 0};
      a.armLeft = {stride * 0.9f * s, 0, -7};
      a.armRight = {-stride * 0.9f * s, 0, 7};
      a.body = {run ? 14.0f : 8.0f, 7.0f * s, 0};
      a.head = {-4.0f, -5.0f * s, 0};
      // Two bobs per cycle, one for each step: 0.035 as the legs pass each other, 0 when they are
      // furthest apart.
      a.lift = 0.035f * (0.5f + 0.5f * std::cos(2.0f * p));
      break;
    }
    case RunnerState::TwistStart:
      a.armLeft = {0, 0, -85};
      a.armRight = {0, 0, 85};
      a.legLeft = {-25, 0, -4};
      a.shinLeft = {55, 0, 0};
      a.legRight = {0, 0, 4};
      a.body = {-4, 0, 0};
      a.head = {-10, 0, 0};
      break;
    case RunnerState::Roll:
      a.legLeft = a.legRight = {-105, 0, 0};
      a.shinLeft = a.shinRight = {125, 0, 0};
      a.armLeft = a.armRight = {-70, 0, 0};
      a.body = {35, 0, 0};
      a.head = {25, 0, 0};
      a.lift = 0.05f;
      break;
    case RunnerState::Win: {
      const float wave = std::sin(stateTime * 9.0f);
      const float hop = std::fabs(std::sin(stateTime * 5.0f));
      // Both arms add the wave with the same sign, so they sway in parallel: at wave = 1 they
      // stand at -162 and 138.
      a.armLeft = {0, 0, -150.0f - 12.0f * wave};
      a.armRight = {0, 0, 150.0f - 12.0f * wave};
      a.legLeft = {-12.0f * hop, 0, -3};
      a.legRight = {-12.0f * hop, 0, 3};
      a.shinLeft = a.shinRight = {22.0f * hop, 0, 0};
      a.head = {-12, 0, 6.0f * wave};
      a.lift = 0.12f * hop;
      break;
    }
    case RunnerState::SitDown:
      a.legLeft = {-88, 0, -3};
      a.legRight = {-88, 0, 3};
      a.shinLeft = a.shinRight = {86, 0, 0};
      a.armLeft = {-38, 0, -10};
      a.armRight = {-38, 0, 10};
      a.body = {-6, 0, 0};
      a.lift = -0.23f;
      break;
    case RunnerState::Idle:
    default: {
      const float breathe = std::sin(stateTime * 2.2f);
      a.armLeft = {2.0f * breathe, 0, -7.0f - 2.0f * breathe};
      a.armRight = {-2.0f * breathe, 0, 7.0f + 2.0f * breathe};
      a.body = {1.5f * breathe, 0, 0};
      a.head = {-2, 0, 3.0f * std::sin(stateTime * 0.9f)};
      a.lift = 0.006f * breathe;
      break;
    }
  }
  return a;
}

// Writes absolute local values, so calling it again with the same angles changes nothing. The lift
// is added to the rest position, not to the current one, or the hips would drift.
void RunnerPoser::apply(const Angles& a, float spin) {
  auto set = [](eng::Transform* t, eng::vec3 degrees) {
    if (t) t->setLocalRotation(eng::euler(degrees));
  };
  if (hips_) {
    hips_->setLocalPosition(hipsRest_ + eng::vec3(0, a.lift, 0));
    hips_->setLocalRotation(eng::euler(a.hips + eng::vec3(spin, 0, 0)));
  }
  set(body_, a.body);
  set(head_, a.head);
  set(armLeft_, a.armLeft);
  set(armRight_, a.armRight);
  set(legLeft_, a.legLeft);
  set(legRight_, a.legRight);
  set(shinLeft_, a.shinLeft);
  set(shinRight_, a.shinRight);
}

void RunnerPoser::lateUpdate() {
  if (!found_) findJoints();
  const float dt = time().deltaTime;
  ownClock_ += dt;
  RunnerState state = RunnerState::Idle;
  // Without an animator both clocks run on the component's own time and the state stays Idle.
  float playback = ownClock_, stateTime = ownClock_;
  if (animator_) {
    const int s = animator_->getInteger("state");
    // The range check comes before the cast, so -1 or 8 gives Idle instead of a value outside the
    // enum.
    state = s >= 0 && s <= 7 ? static_cast<RunnerState>(s) : RunnerState::Idle;
    playback = animator_->playbackTime();
    stateTime = animator_->stateTime();
  }
  const Angles goal = target(state, playback, stateTime);
  const float f = eng::easeFraction(blendRate, dt);
  Angles& c = current_;
  c.hips = ease(c.hips, goal.hips, f);
  c.body = ease(c.body, goal.body, f);
  c.head = ease(c.head, goal.head, f);
  c.armLeft = ease(c.armLeft, goal.armLeft, f);
  c.armRight = ease(c.armRight, goal.armRight, f);
  c.legLeft = ease(c.legLeft, goal.legLeft, f);
  c.legRight = ease(c.legRight, goal.legRight, f);
  c.shinLeft = ease(c.shinLeft, goal.shinLeft, f);
  c.shinRight = ease(c.shinRight, goal.shinRight, f);
  c.lift += (goal.lift - c.lift) * f;
  // The somersault turns at a steady rate; easing an ever-growing angle would lag.
  const float spin = state == RunnerState::Roll ? std::fmod(stateTime * 540.0f, 360.0f) : 0.0f;
  // The spin stays out of current_, so easing works on the tuck alone. After 1 second of rolling,
  // 540 degrees wrap to 180.
  apply(c, spin);
}

// Uses the given seconds for both clocks and overwrites current_, so a following lateUpdate()
// eases on from this pose. It also works before start() has run.
void RunnerPoser::snapTo(RunnerState state, float playbackSeconds) {
  if (!found_) findJoints();
  current_ = target(state, playbackSeconds, playbackSeconds);
  apply(current_, state == RunnerState::Roll ? std::fmod(playbackSeconds * 540.0f, 360.0f) : 0.0f);
}

// The name is checked before a part is touched. True means the name is known, not that the model
// has such faces.
bool setFace(eng::Object& root, std::string_view type) {
  const char* shown = nullptr;
  if (type.empty()) shown = "FaceNeutral";
  else if (type == "good") shown = "FaceHappy";
  else if (type == "bad") shown = "FaceSad";
  else return false;
  for (const char* face : {"FaceNeutral", "FaceHappy", "FaceSad"}) {
    if (eng::Object* o = findPart(root, face)) o->setActive(std::string_view(face) == shown);
  }
  return true;
}

}  // namespace models
