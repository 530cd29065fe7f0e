/*
 * Validates a clip and sorts its keys in prepare(), then reads values from them in sample(), which
 * relies on that order and on every track having a key.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

vec4 ClipTrack::sample(float t) const {
  if (property == ClipProperty::Active) {
    // Step: the last key at or before t; before the first key, the first.
    vec4 v = keys.front().value;
    for (const Keyframe& k : keys) {
      if (k.time > t) break;
      v = k.value;
    }
    return v;
  }
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& b = keys[i];
    // Here t is at or past the previous key, so b.time is strictly greater than a.time and the
    // division below is never by zero.
    if (t < b.time) {
      const Keyframe& a = keys[i - 1];
      const float f = (t - a.time) / (b.time - a.time);
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

std::string AnimationClip::prepare() {
  if (name.empty()) return "a clip needs a name";
  if (!std::isfinite(length) || length < 0.0f) return "clip \"" + name + "\": length must be >= 0";
  // sample() reads keys.front() unchecked, so empty tracks must go.
  std::erase_if(tracks, [](const ClipTrack& t) { return t.keys.empty(); });
  float lastKey = 0.0f;
  for (ClipTrack& track : tracks) {
    for (const Keyframe& k : track.keys) {
      if (!std::isfinite(k.time) || k.time < 0.0f) {
        return "clip \"" + name + "\", track \"" + track.path + "\": key times must be >= 0";
      }
      lastKey = std::max(lastKey, k.time);
    }
    // Stable, so keys sharing a time keep their given order and form a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
  if (length == 0.0f) length = lastKey;
  return {};
}

}  // namespace eng
