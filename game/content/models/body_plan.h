// The characters' body plan (character_model.h): the measures every body,
// hair style, outfit and extra is built to, in character space (facing +z,
// feet on y = 0). Head measures are from the Head pivot at the neck.
#pragma once

#include <cmath>

#include "engine/core/math.h"
#include "game/content/models/model.h"

namespace models::body {

inline constexpr float kHipHeight = 0.60f;
inline constexpr float kThigh = 0.28f;
inline constexpr float kShin = 0.25f;
inline constexpr float kHipSpread = 0.085f;
inline constexpr float kShoulderY = 0.30f;  // above the hips, in the Body's frame
inline constexpr float kShoulderX = 0.165f;
inline constexpr float kArm = 0.31f;
inline constexpr float kNeckY = 0.34f;  // the Head pivot, in the Body's frame
inline constexpr float kTorsoRadius = 0.13f;
inline constexpr float kWaistY = 0.08f;  // where a skirt starts, in the Body's frame
inline constexpr float kHeadRadius = 0.24f;
inline constexpr float kHeadCentre = 0.27f;  // above the neck pivot
inline constexpr float kCapTilt = -38.0f;    // the hair cap's crown tipped back, degrees about x
// How far past the hair cap's edge (degrees from its crown) no line of sight
// reaches in under it: a ray slipping into the gap between cap and head
// crosses at most about 42 degrees of it before it meets the head.
inline constexpr float kCapShadow = 42.0f;
inline constexpr float kCapRadius = kHeadRadius * 1.07f;

// Limbs are a dozen pixels wide in play; their rounded ends sit in joints.
inline constexpr int kLimbSides = 12;
inline constexpr int kLimbRings = 3;

// Degrees the hair cap covers, down from its crown.
inline float capCover(bool shortHair) { return shortHair ? 95.0f : 112.0f; }

// The hair cap's crown direction, head-centred.
inline eng::vec3 capCrown() { return eng::vec3(place({}, {kCapTilt, 0, 0}) * eng::vec4(0, 1, 0, 0)); }

// Inside the head's sphere, centred on `centre`, with room for its facets.
inline bool insideHead(eng::vec3 p, eng::vec3 centre) { return glm::length(p - centre) < kHeadRadius * 0.97f; }

// Out of sight under the hair cap (head-centred coordinates): inside the
// cap's sphere and far enough from its edge.
inline bool underCap(eng::vec3 p, bool shortHair) {
  const float cosLimit = std::cos((capCover(shortHair) - kCapShadow) * eng::kDeg2Rad);
  const float d = glm::length(p);
  return d < kHeadRadius * 1.05f && glm::dot(p, capCrown()) > cosLimit * d;
}

}  // namespace models::body
