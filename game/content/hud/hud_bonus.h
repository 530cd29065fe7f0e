// Internal to the HUD canvas builder: the win panel's bonus content and the
// advert overlay.
//
//   buildWinBonus   under the win panel: the "WinView" area with the
//                   level's coins, the multiplier and the video button
//                   "RVButton" (with its loading spinner). `next` is the
//                   panel's own Next button, shown with the video button;
//                   when no video is ready both give way to a second
//                   "Next" in the same place, so "press Next" goes on
//                   either way.
//   buildAdOverlay  the full-screen demonstration advert on a canvas of its
//                   own ("AdCanvas") drawn over every other, hidden until
//                   the ad service opens an advert.
#pragma once

namespace eng {
class Button;
class Object;
class Scene;
}  // namespace eng

namespace hud {

// Over the HUD, the settings popup and the consent screen.
inline constexpr int kAdSortOrder = 100;

void buildWinBonus(eng::Object& winPanel, eng::Button& next);
eng::Object& buildAdOverlay(eng::Scene& scene);

}  // namespace hud
