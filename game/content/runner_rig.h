// The runner's rig: the object "PlayerPivot" with `player` and everything
// the runner moves, shows and touches with.
//
//   PlayerPivot            player, dynamic capsule body (upright), at the origin
//     PlayerRoad           (0, 90, 0): its x axis is her right (world -z)
//       PlayerStrafePivot  strafe offset and steering yaw
//         PlayerYPivot     (0, 90, 0) at rest; tilts on the chair
//           Player         the model (animator); spins in flight
//             Body         (0, -90, 0): the visible girl faces world +x
//             Head         (0, 180, 0): +x forward, +z her left, y up
//               HairLeft / HairRight   hair pieces, scaled by the hair length;
//                 Braid/Bone1..        a swing-bone chain hanging down (-y)
//               Headband (tag Accessories), hair ties (Accessories1..3)
//               AccessorySwitcher      `accessories` with four items
//             HairFx, HairFxLong       cut and trail effects
//         PlayerTrigger    tag "Player": trigger capsule + `playerTrigger`
//     WhirlFx, PaintFx     flight whirl (placed by the runner), paint sparkles
//
// The fixed turns make the Parts' motion read right: she runs along the
// root's +x, strafe pivot x is across the track, a positive yaw turns her to
// her right, and the hair pieces' negative roll swings them backward.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

eng::Object& buildRunner(eng::Scene& scene);
