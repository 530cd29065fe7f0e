// The player's comfort settings: three stored settings of the popup, each
// 1 on and 0 off.
//   "reduceMotion"  no camera shakes, a gentler tower shot, popups that
//                   flash at most twice a second. Off unless stored, or on
//                   unless stored where the system asks for reduced motion
//                   (the front end says so through ComfortDefaults).
//   "tapToHold"     at the tower, each tap counts as kTapHoldSeconds of a
//                   held finger, for players who cannot hold one down.
//   "largerText"    HUD and panel texts larger by kLargerTextScale (each
//                   still shrinks to fit its box).
// Read them where they act: each reader looks at the store (and the
// defaults) every time, so a change in the popup acts at once.
//
//     if (!comfort::reduceMotion(scene())) shake();
#pragma once

#include "engine/core/component.h"

namespace eng {
class Scene;
}

namespace comfort {

inline constexpr const char* kReduceMotionKey = "reduceMotion";
inline constexpr const char* kTapToHoldKey = "tapToHold";
inline constexpr const char* kLargerTextKey = "largerText";

inline constexpr float kTapHoldSeconds = 0.6f;
inline constexpr float kLargerTextScale = 1.25f;
inline constexpr float kMinFlashGap = 0.5f;  // seconds between two flashes of a popup

bool reduceMotion(const eng::Scene& scene);
bool tapToHold(const eng::Scene& scene);
bool largerText(const eng::Scene& scene);

}  // namespace comfort

// What the system asks for, on the object "ComfortDefaults": the setting
// readers fall back on it while nothing is stored. It registers as its
// scene's system, so the readers (some every frame) reach it at once.
class ComfortDefaults : public eng::Component {
 public:
  bool reduceMotion = false;

  void awake() override;
  void onDestroy() override;
};
