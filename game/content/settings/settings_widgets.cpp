/*
 * Composes three widgets from the HUD's primitives: the image object comes first, then the Button
 * or Toggle goes on that same object.
 */
#include "game/content/settings/settings_widgets.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/hud_style.h"

namespace settings {

namespace s = hud::style;

eng::Toggle& checkBox(eng::Object& parent, const char* name, const hud::Place& place) {
  // The corner radius is a quarter of the width and the check mark 0.8 of the box, so a box of 84
  // gets 21 and 67.2.
  eng::Image& box = hud::panel(parent, name, place, s::kWhite, place.size.x * 0.25f);
  eng::Image& check = hud::icon(box.object(), "Check", {.size = place.size * 0.8f}, eng::ImageShape::Check, s::kMintDark);
  auto& toggle = box.object().addComponent<eng::Toggle>();
  toggle.setGraphic(&check);
  return toggle;
}

eng::Button& roundButton(eng::Object& parent, const char* name, const hud::Place& place, eng::vec4 color) {
  // No corner radius is needed, because the shape set next is a circle.
  eng::Image& circle = hud::panel(parent, name, place, color, 0);
  circle.shape = eng::ImageShape::Circle;
  return circle.object().addComponent<eng::Button>();
}

eng::Object& touchBlocker(eng::Object& parent, const char* name) {
  eng::Object& blocker = hud::stretched(parent, name);
  blocker.addComponent<eng::Image>().setColor({0, 0, 0, 0});
  blocker.addComponent<eng::Button>();
  blocker.setActive(false);
  return blocker;
}

}  // namespace settings
