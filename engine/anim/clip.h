// AnimationClip: a named, timed change of properties of an object and its
// children, played by eng::Animation (engine/anim/animation.h).
//
// A clip is plain data: tracks, each naming a target by child path ("" is
// the animated object itself, "Panel/Title" a descendant) and a property,
// with keyframes sorted by time. Values are linear between keys and hold
// the first / last key outside them; Active is a step (the last key at or
// before the time wins, > 0.5 means active). Each property reads the parts
// of the key's vec4 it needs:
//   Active x   LocalPosition, LocalScale, LocalEuler xyz (degrees, lerped
//   per axis)   Alpha x (the target's eng::CanvasGroup)   Color xyzw (its
//   eng::Graphic)
//
//     eng::AnimationClip show{.name = "showCover", .length = 0.3f, .tracks = {
//         {.path = "Cover", .property = eng::ClipProperty::Active, .keys = {{0, 1.0f}}},
//         {.path = "Cover", .property = eng::ClipProperty::Alpha, .keys = {{0, 0.0f}, {0.3f, 1.0f}}},
//         {.path = "Cover/Title", .property = eng::ClipProperty::LocalScale,
//          .keys = {{0, vec3(0.5f)}, {0.3f, vec3(1)}}}}};
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class ClipProperty : unsigned char { Active, LocalPosition, LocalScale, LocalEuler, Alpha, Color };

struct Keyframe {
  float time = 0.0f;
  vec4 value{0.0f};

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v, 0, 0, 0) {}  // Active (bools convert), Alpha
  Keyframe(float t, vec3 v) : time(t), value(v, 0) {}
  Keyframe(float t, vec4 v) : time(t), value(v) {}
};

struct ClipTrack {
  std::string path;  // "" = the animated object itself
  ClipProperty property = ClipProperty::Active;
  std::vector<Keyframe> keys;  // sorted by time (AnimationClip::prepare sorts them)

  // Value at time t; the track must have at least one key.
  vec4 sample(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; 0 means "up to the last key"
  std::vector<ClipTrack> tracks;

  // Sorts the keys, drops empty tracks and fills a zero length from the last
  // key. Returns "" when the clip is sound, else what is wrong with it.
  std::string prepare();
};

}  // namespace eng
