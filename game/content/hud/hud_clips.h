// The HUD's named clips: how its screens, popup and face come and go.
//
// Canvas clips (played by `ui` on the Canvas's Animation): "showCover",
// "hideCover", "showWin1", "showLose", "hideRestart". Popup clips (on
// "AddedPoints"): "showAddedPoints", "showRemovedPoints". Face clips (on
// "Smile"): "hideSmile", "showGoodSmile", "showBadSmile". Paths are those
// buildHudCanvas lays out; a clip only ever keys values it knows at its
// start, so a screen that was not shown never flashes while another hides.
#pragma once

#include <vector>

#include "engine/anim/clip.h"

namespace hud {

std::vector<eng::AnimationClip> canvasClips();
std::vector<eng::AnimationClip> pointsClips();
std::vector<eng::AnimationClip> smileClips();

}  // namespace hud
