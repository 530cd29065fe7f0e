// The game's colours: bright, friendly and flat. Every model and effect takes
// its colours from here so the whole game keeps one look.
//
// Hair colours follow the game's hair colour names ("blue", "pink", "green",
// "blonde"; "" reads as blue, and the rivals' "default" is a warm brown).
//
//     eng::Material coat = models::palette::lit(models::palette::kTrackPink);
//     eng::vec4 hair = models::palette::hairColor("pink");
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace models::palette {

// People.
inline const eng::vec4 kSkin{1.00f, 0.82f, 0.70f, 1};
inline const eng::vec4 kBlush{1.00f, 0.55f, 0.62f, 1};
inline const eng::vec4 kEyes{0.16f, 0.12f, 0.22f, 1};
inline const eng::vec4 kMouth{0.86f, 0.24f, 0.36f, 1};
inline const eng::vec4 kWhite{1.00f, 1.00f, 1.00f, 1};

// Hair.
inline const eng::vec4 kHairBlue{0.30f, 0.58f, 1.00f, 1};
inline const eng::vec4 kHairPink{1.00f, 0.45f, 0.72f, 1};
inline const eng::vec4 kHairGreen{0.35f, 0.84f, 0.42f, 1};
inline const eng::vec4 kHairBlonde{1.00f, 0.84f, 0.38f, 1};
inline const eng::vec4 kHairBrown{0.58f, 0.36f, 0.22f, 1};

// Track.
inline const eng::vec4 kTrackPink{1.00f, 0.80f, 0.87f, 1};
inline const eng::vec4 kTrackLilac{0.84f, 0.80f, 1.00f, 1};
inline const eng::vec4 kTrackMint{0.74f, 0.95f, 0.87f, 1};
inline const eng::vec4 kTrackSide{0.93f, 0.60f, 0.78f, 1};
inline const eng::vec4 kTrackEdge{1.00f, 0.97f, 0.98f, 1};
inline const eng::vec4 kPitDark{0.22f, 0.12f, 0.30f, 1};

// Pickups and signs.
inline const eng::vec4 kGold{1.00f, 0.80f, 0.18f, 1};
inline const eng::vec4 kGoldDeep{0.95f, 0.60f, 0.08f, 1};
inline const eng::vec4 kGrowth{0.30f, 0.86f, 0.38f, 1};
inline const eng::vec4 kDanger{0.96f, 0.22f, 0.26f, 1};
inline const eng::vec4 kMetal{0.80f, 0.84f, 0.91f, 1};
inline const eng::vec4 kMetalDark{0.48f, 0.52f, 0.60f, 1};
inline const eng::vec4 kWood{0.80f, 0.56f, 0.36f, 1};
inline const eng::vec4 kStone{0.93f, 0.88f, 0.84f, 1};
inline const eng::vec4 kRoof{0.58f, 0.42f, 0.92f, 1};
inline const eng::vec4 kCushion{0.98f, 0.40f, 0.58f, 1};
inline const eng::vec4 kOrange{1.00f, 0.62f, 0.22f, 1};
inline const eng::vec4 kSky{0.55f, 0.80f, 1.00f, 1};
inline const eng::vec4 kCloud{1.00f, 1.00f, 1.00f, 1};
inline const eng::vec4 kHill{0.56f, 0.86f, 0.52f, 1};

// The colour of a hair colour name; unknown names read as blue, like "".
eng::vec4 hairColor(std::string_view name);

// Materials in the game's style.
inline eng::Material lit(eng::vec4 color) { return {.color = color}; }
inline eng::Material glow(eng::vec4 color, float strength = 0.25f) {
  return {.color = color, .emission = eng::vec3(color) * strength};
}
inline eng::Material glass(eng::vec4 color, float alpha = 0.35f) {
  return {.color = {color.r, color.g, color.b, alpha}, .transparent = true, .doubleSided = true};
}
// A material that shows the mesh's own vertex colours, optionally with a
// faint glow of `shine` so pickups catch the eye.
inline eng::Material vertexColored(eng::vec4 shine = eng::vec4(0.0f), float strength = 0.0f) {
  return {.emission = eng::vec3(shine) * strength};
}

}  // namespace models::palette
