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

// A white box with a check mark that shows while the toggle is on.
eng::Toggle& checkBox(eng::Object& parent, const char* name, const hud::Place& place);
// A round button; the circle is the button's image, the caller adds the icon.
eng::Button& roundButton(eng::Object& parent, const char* name, const hud::Place& place, eng::vec4 color);
// A full-screen clear button that takes every touch and does nothing; off
// until switched on.
eng::Object& touchBlocker(eng::Object& parent, const char* name);

}  // namespace settings
