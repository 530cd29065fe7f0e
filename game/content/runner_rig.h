// The runner's rig: the object "PlayerPivot" with `player` and everything
// the runner moves, shows and touches with.
//
//   PlayerPivot            player, dynamic capsule body (upright), at the origin
//     PlayerRoad           (0, 90, 0): its x axis is her right (world -z)
//       PlayerStrafePivot  strafe offset and steering yaw
//         PlayerYPivot     (0, 90, 0) at rest; tilts on the chair
//           Player         the model (animator); spins in flight
//             Body         (0, -90, 0): the girl (models::runnerModel, posed by
//                          models::RunnerPoser) faces world +x
//               ... HairLeft / HairRight   her pigtails: the hair pieces the
//                          runner scales and turns (+x forward, +z her left);
//                          HairLeft1.. a swing-bone chain, tagged HairElement
//               ... HairCap  Headband (tag Accessories), AccessorySwitcher (`accessories`: Crown, Bow,
//                          Flower, Glasses: the run's gift-box accessories);
//                          HairTie, ties down the pigtails (Accessories1..3)
//             HairFx, HairFxLong   cut and trail effects
//         PlayerTrigger    tag "Player": trigger capsule + `playerTrigger`
//     WhirlFx, PaintFx     flight whirl (placed by the runner), paint sparkles
//
// She is dressed in the starting look (looks/wear_look.h); wearLook() on
// PlayerPivot dresses her again.
//
// The fixed turns make the runner's motion read right: she runs along the
// root's +x, strafe pivot x is across the track, a positive yaw turns her to
// her right, and the hair pieces' negative roll swings them backward.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

eng::Object& buildRunner(eng::Scene& scene);
