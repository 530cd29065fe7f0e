// Small builders for the HUD canvas: an element with a rectangle, a rounded
// panel, an outlined label, a chunky two-tone button. Each returns what it
// made so the caller can tune it; all of them hang the new object under
// `parent` and name it, so clips and scripts reach it by name or path.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"

namespace eng {
class Button;
class Object;
class RectTransform;
}  // namespace eng

namespace hud {

class OutlinedText;

// Where an element sits in its parent: the anchor point (both anchors at
// once), the pivot, the offset from the anchor and the size.
struct Place {
  eng::vec2 anchor{0.5f};
  eng::vec2 pivot{0.5f};
  eng::vec2 position{0.0f};
  eng::vec2 size{100.0f};
};

eng::Object& element(eng::Object& parent, std::string name, const Place& place);
// Fills the parent rectangle.
eng::Object& stretched(eng::Object& parent, std::string name);

eng::Image& panel(eng::Object& parent, std::string name, const Place& place, eng::vec4 color, float radius);
// A dim "Dim" over the whole of the parent, which touches pass through.
eng::Image& dimmer(eng::Object& parent, eng::vec4 color);
eng::Image& icon(eng::Object& parent, std::string name, const Place& place, eng::ImageShape shape,
                 eng::vec4 color = eng::vec4(1.0f));

// One line that shrinks to fit its box.
OutlinedText& label(eng::Object& parent, std::string name, const Place& place, std::string text, float size,
                    eng::TextAlign align = eng::TextAlign::Center, eng::vec4 color = eng::vec4(1.0f));

// A button object `name` (what a script presses) with a darker base, a raised
// face and an outlined caption named `name` + "Caption".
eng::Button& button(eng::Object& parent, std::string name, const Place& place, std::string caption,
                     eng::vec4 face, eng::vec4 base);

}  // namespace hud
