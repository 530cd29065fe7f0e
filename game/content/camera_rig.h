// The camera rig and the game controller:
//
//   CameraPivot          rest (0, 90, 0) at the origin: looks down the track (+x);
//                        `game` eases its world position after the runner
//     CameraSubPivot     tilted and shifted with the hair length by `game`
//       Main Camera      eng::Camera (field of view 80), `game`; behind and
//                        above the runner, looking down at her
//
// With the sub-pivot's running yaw of -20 the camera sits behind her right
// shoulder and looks a little to her left, so she runs up the screen and
// her right is the screen's right.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

// `runner` is the "PlayerPivot" object. Returns "Main Camera".
eng::Object& buildCameraRig(eng::Scene& scene, eng::Object& runner);
