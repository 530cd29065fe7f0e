// Small builders shared by the settings popup, the consent screen and the
// HUD's settings button, in the HUD's look (game/content/hud/hud_widgets.h).
// Each hangs a new named object under `parent` and returns its widget.
#pragma once

#include "engine/ui/image.h"
#include "game/content/hud/hud_widgets.h"

namespace eng {
class Button;
class Object;
class Toggle;
}  // namespace eng

namespace settings {

// A white box with a check mark that shows while the toggle is on, at the right end of `row` (`inset` in) whose toggle is the
// whole row: the object `name` is a clear face over the row, so a tap on
// the row's caption switches it as a tap on the box does.
eng::Toggle& rowCheckBox(eng::Object& row, const char* name, float boxSize, float inset);
// A round button; the circle is the button's image, the caller adds the icon.
eng::Button& roundButton(eng::Object& parent, const char* name, const hud::Place& place, eng::vec4 color);
// A full-screen clear button that takes every touch and does nothing; off
// until switched on.
eng::Object& touchBlocker(eng::Object& parent, const char* name);

}  // namespace settings
