// Input scripts: scripted touches, keys and UI presses for headless runs.
//
// One event a line (LF or CRLF), `#` starts a comment, blank lines are skipped:
//     <t> touch X Y        finger 0 begins at pixel (X, Y), origin bottom-left
//     <t> move X Y         finger 0 moves
//     <t> release          finger 0 ends
//     <t> cancel           finger 0 is cancelled
//     <t> tap X Y          begins, and ends in the next frame
//     <t> key NAME down|up NAME: A D G H K U X Z P SPACE
//     <t> press NAME       clicks the UI element on the object of that name
//     <t> dt S             from this frame on, the frame time is S seconds
//     <t> screen W H       from this frame on, the screen is W x H pixels (a window resized)
//     <t> finger N touch X Y   (also move, release, cancel, tap) finger N instead of 0, 0 to 99
// t is seconds of frame time from the first frame (the sum of the frame
// times before it; the game's clock runs slower while it is paused). Events are applied in
// time order (lines with the same time keep their order). A bad line makes
// the whole script invalid, with an error naming its line number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng {

struct ScriptEvent {
  enum class Kind { Touch, Move, Release, Cancel, Tap, Key, Press, FrameTime, Screen };
  double time = 0.0;
  Kind kind = Kind::Touch;
  vec2 position{0.0f};
  int finger = 0;  // touches
  Key key = Key::Space;
  bool down = true;
  std::string name;  // press target
  double frameSeconds = 0.0;  // dt
  int width = 0;              // screen
  int height = 0;
  int line = 0;
};

// Parses a script; on failure returns nullopt and sets `error` to
// "line N: <what is wrong>".
std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text, std::string& error);

}  // namespace eng
