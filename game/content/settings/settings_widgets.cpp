/*
 * Builds the touch controls shared by the settings screens. Where a whole area has to react, a
 * fully clear image covers it to take the touch, and the visible parts are separate.
 */
#include "game/content/settings/settings_widgets.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/hud_style.h"

namespace settings {

namespace s = hud::style;

eng::Toggle& rowCheckBox(eng::Object& row, const char* name, float boxSize, float inset) {
  eng::Object& face = hud::stretched(row, name);
  face.addComponent<eng::Image>().setColor({1, 1, 1, 0});
  // With a box of 84 and an inset of 24 the box covers 24 to 108 units from the row's right edge.
  eng::Image& box = hud::panel(face, "Box", {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .position = {-inset, 0},
                                            .size = {boxSize, boxSize}},
                               s::kWhite, boxSize * 0.25f);
  // The face takes the touches for the box as well.
  box.raycastTarget = false;
  eng::Image& check = hud::icon(box.object(), "Check", {.size = eng::vec2(boxSize * 0.8f)}, eng::ImageShape::Check,
                                s::kMintDark);
  auto& toggle = face.addComponent<eng::Toggle>();
  toggle.setGraphic(&check);
  toggle.targetGraphic = &box;  // the box shows the pressed tint
  return toggle;
}

eng::Button& roundButton(eng::Object& parent, const char* name, const hud::Place& place, eng::vec4 color) {
  eng::Image& circle = hud::panel(parent, name, place, color, 0);
  circle.shape = eng::ImageShape::Circle;
  return circle.object().addComponent<eng::Button>();
}

eng::Object& touchBlocker(eng::Object& parent, const char* name) {
  eng::Object& blocker = hud::stretched(parent, name);
  blocker.addComponent<eng::Image>().setColor({0, 0, 0, 0});
  blocker.addComponent<eng::Button>();
  // The caller must switch it on: the consent screen does so at once, the popup on its show event.
  blocker.setActive(false);
  return blocker;
}

}  // namespace settings
