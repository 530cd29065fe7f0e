// The HUD canvas: the object named "Canvas" with its `ui` controller, every
// element the controller shows and the clips it plays, laid out for a
// 1080 x 1920 portrait screen (and scaled to any other).
//
// Children of "Canvas", back to front (objects a script can press or a test
// can read are named; paths are what the clips animate):
//   Hud/LevelNum                      "LEVEL n" title
//   Hud/ProgressBar                   slider; CurrentLevelBadge/CurrentLevel and
//                                     NextLevelBadge/NextLevel at its ends
//   Hud/Coins/CoinsValue              wallet
//   Hud/PlaceNum/PlaceEnding          place digit and suffix (hidden with no rivals)
//   Hud/Smile/Faces/{GoodFace,BadFace}  expression icon
//   Hud/FlyTutor, Hud/FinishTutor     hints, off until shown (their lines:
//                                     FlyTutorText, FinishTutorText)
//   Hud/AddedPoints                   points popup (clips of its own)
//   Cover/{Title,Tagline,TapToPlay}   start cover
//   Screens/WinScreen/Panel/{Ribbon/WinScreenTitle,Stars,WinView,Next}
//   Screens/LoseScreen/Panel/{Ribbon/LoseScreenTitle,SadFace,FailText,Retry}
// Every label has a name of its own, so a report can list them by name.
//   WinFx                             confetti; moves in front of the camera at start
// "WinView" is an empty area of the win panel where the bonus content
// (coins won, multiplier, video button) goes.
//
// Build it once per scene, before the frame loop starts; the Canvas
// component needs the scene's eng::UiSystem registered (the Engine does it).
//
//     eng::Object& canvas = buildHudCanvas(engine.scene());
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

eng::Object& buildHudCanvas(eng::Scene& scene);
