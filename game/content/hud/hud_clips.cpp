/*
 * Builds the keyframe tables that the HUD's Animation components play, as plain data returned by
 * value; the canvas, popup and face builders each move their set into the Animation on their own
 * object. Track paths are relative to that object, with an empty path meaning the object itself,
 * so renaming an element in the layout means changing its path here too. Small helpers each fill
 * in one kind of track, and the larger builders combine them into clips.
 */
#include "game/content/hud/hud_clips.h"

#include "game/content/hud/hud_style.h"

namespace hud {

namespace {

using eng::ClipProperty;
using eng::ClipTrack;
using eng::vec3;
using eng::vec4;

ClipTrack active(const char* path, std::vector<eng::Keyframe> keys) {
  return {.path = path, .property = ClipProperty::Active, .keys = std::move(keys)};
}
ClipTrack alpha(const char* path, std::vector<eng::Keyframe> keys) {
  return {.path = path, .property = ClipProperty::Alpha, .keys = std::move(keys)};
}
ClipTrack scale(const char* path, std::vector<eng::Keyframe> keys) {
  return {.path = path, .property = ClipProperty::LocalScale, .keys = std::move(keys)};
}

// Grows past full size and settles: the pop every panel makes.
ClipTrack popIn(const char* path, float start, float length) {
  // Peaks at 65% of the length: showScreen passes start 0.05 and length 0.4, giving keys at 0.05,
  // 0.31 and 0.45, the last on the clip's end.
  return scale(path, {{start, vec3(0.55f)}, {start + length * 0.65f, vec3(1.08f)}, {start + length, vec3(1.0f)}});
}

vec4 withAlpha(vec4 c, float a) { return {c.r, c.g, c.b, a}; }

// One of the two end screens fades and pops in; the other is switched off.
eng::AnimationClip showScreen(const char* name, const char* shown, const char* hidden, const char* panel) {
  // The container is keyed back to active and opaque because hideRestart leaves it switched off at
  // alpha 0. Switching the other screen off here lets win and lose follow each other in either
  // order.
  return {.name = name, .length = 0.45f, .tracks = {
      active("Screens", {{0.0f, 1.0f}}),
      alpha("Screens", {{0.0f, 1.0f}}),
      active(shown, {{0.0f, 1.0f}}),
      active(hidden, {{0.0f, 0.0f}}),
      alpha(shown, {{0.0f, 0.0f}, {0.25f, 1.0f}}),
      popIn(panel, 0.05f, 0.4f),
  }};
}

}  // namespace

// hideCover leaves the title at 1.25 scale and the cover inactive at alpha 0; showCover keys all
// three from its first moment, so it can follow at any time.
std::vector<eng::AnimationClip> canvasClips() {
  return {
      {.name = "showCover", .length = 0.4f, .tracks = {
           active("Cover", {{0.0f, 1.0f}}),
           alpha("Cover", {{0.0f, 0.0f}, {0.25f, 1.0f}}),
           popIn("Cover/Title", 0.0f, 0.4f),
       }},
      {.name = "hideCover", .length = 0.3f, .tracks = {
           alpha("Cover", {{0.0f, 1.0f}, {0.3f, 0.0f}}),
           scale("Cover/Title", {{0.0f, vec3(1.0f)}, {0.3f, vec3(1.25f)}}),
           active("Cover", {{0.0f, 1.0f}, {0.3f, 0.0f}}),
       }},
      showScreen("showWin1", "Screens/WinScreen", "Screens/LoseScreen", "Screens/WinScreen/Panel"),
      showScreen("showLose", "Screens/LoseScreen", "Screens/WinScreen", "Screens/LoseScreen/Panel"),
      // Leaving either screen: the container fades and then switches off, so
      // nothing on it can be pressed any more.
      {.name = "hideRestart", .length = 0.25f, .tracks = {
           alpha("Screens", {{0.0f, 1.0f}, {0.25f, 0.0f}}),
           active("Screens", {{0.0f, 1.0f}, {0.25f, 0.0f}}),
       }},
  };
}

std::vector<eng::AnimationClip> pointsClips() {
  // The last colour key changes alpha alone, so the text keeps its hue while fading from 0.7 to
  // 1.0 and ends invisible, as it was built.
  const auto popup = [](const char* name, vec4 color) {
    return eng::AnimationClip{.name = name, .length = 1.0f, .tracks = {
        {.path = "", .property = ClipProperty::Color,
         .keys = {{0.0f, color}, {0.7f, color}, {1.0f, withAlpha(color, 0.0f)}}},
        scale("", {{0.0f, vec3(0.5f)}, {0.12f, vec3(1.3f)}, {0.25f, vec3(1.0f)}}),
        // Drifts upward while it fades (added to the position that follows the runner).
        {.path = "", .property = ClipProperty::LocalPosition, .keys = {{0.0f, vec3(0.0f)}, {1.0f, vec3(0, 90, 0)}}},
    }};
  };
  return {popup("showAddedPoints", style::kGain), popup("showRemovedPoints", style::kLoss)};
}

std::vector<eng::AnimationClip> smileClips() {
  // Keys both faces with opposite values, so whichever clip played before, exactly one is left on.
  const auto faces = [](bool happy) {
    return std::vector<ClipTrack>{active("Faces/GoodFace", {{0.0f, happy ? 1.0f : 0.0f}}),
                                  active("Faces/BadFace", {{0.0f, happy ? 0.0f : 1.0f}})};
  };
  // Ends with the happy face showing at full size; the icon itself stays active.
  eng::AnimationClip hide{.name = "hideSmile", .length = 0.3f, .tracks = faces(true)};
  hide.tracks.push_back(scale("Faces", {{0.0f, vec3(0.8f)}, {0.3f, vec3(1.0f)}}));

  eng::AnimationClip good{.name = "showGoodSmile", .length = 0.45f, .tracks = faces(true)};
  good.tracks.push_back(scale("Faces", {{0.0f, vec3(1.0f)}, {0.15f, vec3(1.35f)}, {0.45f, vec3(1.0f)}}));

  // A quick head shake.
  eng::AnimationClip bad{.name = "showBadSmile", .length = 0.5f, .tracks = faces(false)};
  // The swings shrink from 14 degrees to 5 and end at zero, leaving the face upright for the next
  // clip.
  bad.tracks.push_back({.path = "Faces", .property = ClipProperty::LocalEuler,
                        .keys = {{0.0f, vec3(0)}, {0.1f, vec3(0, 0, 14)}, {0.2f, vec3(0, 0, -14)},
                                 {0.3f, vec3(0, 0, 9)}, {0.4f, vec3(0, 0, -5)}, {0.5f, vec3(0)}}});
  bad.tracks.push_back(scale("Faces", {{0.0f, vec3(1.2f)}, {0.5f, vec3(1.0f)}}));
  return {hide, good, bad};
}

}  // namespace hud
