// The HUD's look in one place: a bright candy palette, big rounded panels,
// outlined white lettering. Sizes are canvas units of the 1080 x 1920
// portrait reference.
#pragma once

#include "engine/core/math.h"

namespace hud::style {

using eng::vec4;

inline constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 kInk{0.23f, 0.11f, 0.33f, 1.0f};          // outlines, shadows: deep plum
inline constexpr vec4 kShadow{0.23f, 0.11f, 0.33f, 0.45f};
inline constexpr vec4 kPink{1.0f, 0.36f, 0.62f, 1.0f};
inline constexpr vec4 kPinkDark{0.80f, 0.18f, 0.47f, 1.0f};
inline constexpr vec4 kViolet{0.56f, 0.33f, 0.95f, 1.0f};
inline constexpr vec4 kMint{0.20f, 0.85f, 0.55f, 1.0f};
inline constexpr vec4 kMintDark{0.10f, 0.62f, 0.40f, 1.0f};
inline constexpr vec4 kCoral{1.0f, 0.45f, 0.30f, 1.0f};
inline constexpr vec4 kCoralDark{0.82f, 0.28f, 0.18f, 1.0f};
inline constexpr vec4 kSun{1.0f, 0.84f, 0.22f, 1.0f};
inline constexpr vec4 kGain{0.35f, 0.95f, 0.45f, 1.0f};         // points popup, plus
inline constexpr vec4 kLoss{1.0f, 0.30f, 0.32f, 1.0f};          // points popup, minus
inline constexpr vec4 kPanel{1.0f, 0.97f, 0.99f, 1.0f};
inline constexpr vec4 kPill{0.23f, 0.11f, 0.33f, 0.55f};        // translucent chips on the 3D view
inline constexpr vec4 kTrack{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr vec4 kDim{0.12f, 0.04f, 0.20f, 0.55f};

inline constexpr float kEdge = 48.0f;          // margin from the screen edges
inline constexpr float kPanelRadius = 64.0f;
inline constexpr float kButtonRadius = 60.0f;
inline constexpr float kOutline = 5.0f;        // text outline width

inline constexpr float kTitleSize = 96.0f;
inline constexpr float kHeadingSize = 72.0f;
inline constexpr float kBodySize = 56.0f;
inline constexpr float kSmallSize = 44.0f;

}  // namespace hud::style
