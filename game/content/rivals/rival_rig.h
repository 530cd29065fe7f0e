// The two rival runners, "Rival1" and "Rival2", beside the runner's start,
// wired as the runner's `bot1` and `bot2`, and the "Race" object that lets
// them run in race mode.
//
//   Rival1 / Rival2          bot, dynamic capsule body, beside the start
//     RivalRoad              (0, 90, 0): its x axis is her right
//       RivalStrafePivot     chair turn and sway
//         RivalYPivot        (0, 90, 0) at rest; tilts on the chair
//           RivalFrame       (0, -90, 0): x across the track again, y up,
//                            so the body strafes along its local x
//             RivalBody      the bot's body (animator), at (strafe, yPos, 0)
//               Rival        the character model + RunnerPoser, in a random
//                            wardrobe look (the scene's random numbers);
//                            its HairLeft / HairRight are the hair pieces,
//                            each strand chain a SwingBone
//               HairFx, HairFxLong   cut and trail effects
//               RivalTrigger tag "Bot": trigger capsule + `botTrigger`
//             WhirlFx        flight whirl, kept 0.3 below the body
//
// The pivots keep the runner's rig shape, so the chair numbers read the
// same; the extra frame gives the body the sideways x the bot expects.
// Hair starts in the look's own colour, the rivals' default material.
//
// Every rival hides itself before its first frame. With `race` on, the
// "Race" object's RaceEntry shows them again before that frame and
// registers them with the game controller. Build after the camera rig
// (the controller) and before the HUD, whose start looks for registered
// rivals.
//
//     buildRivals(scene, runnerRoot, rivals::raceModeOn(store, options.race));
#pragma once

#include <array>

namespace eng {
class Object;
class Scene;
}  // namespace eng

class bot;

namespace rivals {

// Where each rival's root stands, beside the runner's start at the origin
// (world +z is her left), far enough apart that the bodies never touch.
inline constexpr float kSideOffset = 0.6f;

// One rival; `index` 0 or 1 picks her side.
bot& buildRival(eng::Scene& scene, int index);

}  // namespace rivals

// Both rivals and the "Race" object; sets the `player` on `runner`'s bot1/bot2.
std::array<bot*, 2> buildRivals(eng::Scene& scene, eng::Object& runner, bool race);
