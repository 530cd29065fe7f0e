// Waypoint paths: the offsets a punch or a shake visits, one segment after
// another, ending at zero so the target returns exactly to where it began.
//
// A path has `count` waypoints over `duration` seconds. With growing
// segments (punches, fading shakes) segment i lasts in proportion to i + 1,
// so the motion slows as it dies away; otherwise all segments are equal.
// Waypoints are made one at a time as the tween reaches them, so a tween
// needs no per-path storage:
//     PunchPath punch{.punch = {0.1f, 0.1f, 0.1f}, .elasticity = 1};
//     vec3 to = punch.waypoint(k, path.count);
//     ShakeWalk shake{...};  vec3 to = shake.next(k, path.count, random);
// Waypoint k is relative to the start value; the last one is always zero.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace eng {

struct WaypointPath {
  // Waypoints for a vibrato and a duration: vibrato * duration, at least 2
  // and at most kMaxWaypoints (so a huge vibrato cannot stall a frame).
  static int waypointCount(int vibrato, float duration);
  static constexpr int kMaxWaypoints = 1000;

  int count = 2;
  float duration = 0;
  bool growing = true;

  // Time at which segment i (0-based, toward waypoint i) ends.
  float segmentEnd(int i) const;
  float segmentStart(int i) const { return i <= 0 ? 0.0f : segmentEnd(i - 1); }
};

// Punch: first the full punch, then alternately back (scaled by elasticity)
// and forward, with the strength falling linearly toward zero.
struct PunchPath {
  vec3 punch{0.0f};
  float elasticity = 1.0f;  // 0..1: how far each swing back goes

  vec3 waypoint(int k, int count) const;
};

// Shake: each waypoint roughly opposite the previous one (within
// `randomness` degrees), turned about y by up to `randomness` degrees, each
// axis scaled by its strength; with fadeOut the strength falls linearly.
struct ShakeWalk {
  vec3 strength{1.0f};
  float randomness = 90.0f;  // degrees, 0..180
  bool fadeOut = true;
  float angle = 0.0f;        // degrees in the xy plane of the last waypoint

  // Waypoint k; call in order k = 0, 1, ... (it carries the angle along).
  vec3 next(int k, int count, Random& random);
};

}  // namespace eng
