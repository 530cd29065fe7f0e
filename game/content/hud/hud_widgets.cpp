/*
 * Builds HUD widgets in layers: element() creates an object with its rectangle, panel(), icon()
 * and label() put one graphic on such an element, and button() stacks panels and a label. New
 * objects go into the parent's scene under the parent's transform. The returned reference is the
 * live component or object, so callers go on setting fields after the call.
 */
#include "game/content/hud/hud_widgets.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/outlined_text.h"

namespace hud {

eng::Object& element(eng::Object& parent, std::string name, const Place& place) {
  eng::Object& o = parent.scene().create(std::move(name), &parent.transform());
  auto& rt = o.addComponent<eng::RectTransform>();
  // Both anchors meet in one point, so sizeDelta is the element's real size and not a margin
  // against the parent.
  rt.anchorMin = rt.anchorMax = place.anchor;
  rt.pivot = place.pivot;
  rt.anchoredPosition = place.position;
  rt.sizeDelta = place.size;
  return o;
}

eng::Object& stretched(eng::Object& parent, std::string name) {
  eng::Object& o = parent.scene().create(std::move(name), &parent.transform());
  o.addComponent<eng::RectTransform>().stretchToParent();
  return o;
}

eng::Image& panel(eng::Object& parent, std::string name, const Place& place, eng::vec4 color, float radius) {
  auto& img = element(parent, std::move(name), place).addComponent<eng::Image>();
  // A radius of zero or less gives a plain rectangle.
  img.shape = radius > 0.0f ? eng::ImageShape::RoundedRect : eng::ImageShape::Rect;
  img.cornerRadius = radius;
  img.setColor(color);
  return img;
}

eng::Image& dimmer(eng::Object& parent, eng::vec4 color) {
  auto& img = stretched(parent, "Dim").addComponent<eng::Image>();
  img.setColor(color);
  img.raycastTarget = false;
  return img;
}

eng::Image& icon(eng::Object& parent, std::string name, const Place& place, eng::ImageShape shape, eng::vec4 color) {
  auto& img = element(parent, std::move(name), place).addComponent<eng::Image>();
  img.shape = shape;
  img.setColor(color);
  img.raycastTarget = false;
  return img;
}

OutlinedText& label(eng::Object& parent, std::string name, const Place& place, std::string text, float size,
                    eng::TextAlign align, eng::vec4 color) {
  auto& t = element(parent, std::move(name), place).addComponent<OutlinedText>();
  t.fontSize = size;
  t.align = align;
  t.verticalAlign = eng::TextVerticalAlign::Middle;
  t.wrap = false;
  t.shrinkToFit = true;  // long numbers get smaller instead of spilling out
  t.setColor(color);
  t.outlineColor = style::kInk;
  // Large lettering gets a thicker outline: from size 72 up it is 7 units wide, below that 5.
  t.outlineWidth = size >= style::kHeadingSize ? style::kOutline + 2.0f : style::kOutline;
  // The drop grows with the lettering: size 96 puts the shadow 8.64 units down.
  t.shadowOffset = {0.0f, -size * 0.09f};
  t.setText(std::move(text));
  return t;
}

eng::Button& button(eng::Object& parent, std::string name, const Place& place, std::string caption,
                     eng::vec4 face, eng::vec4 base) {
  const float lift = 14.0f;
  // Built before the panel call, which moves name away.
  const std::string captionName = name + "Caption";
  eng::Image& body = panel(parent, std::move(name), place, base, style::kButtonRadius);
  eng::Object& o = body.object();
  // The face hangs from the top edge and is 14 units shorter, so the base shows as a strip below
  // it: a 180 high button has a 166 high face.
  eng::Image& top = panel(o, "Face", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {place.size.x, place.size.y - lift}},
                          face, style::kButtonRadius);
  // A soft highlight across the upper half of the face.
  panel(top.object(), "Shine", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -10.0f},
                                .size = {place.size.x - 60.0f, (place.size.y - lift) * 0.36f}},
        {1.0f, 1.0f, 1.0f, 0.28f}, style::kButtonRadius * 0.4f)
      .raycastTarget = false;
  label(top.object(), captionName, {.size = {place.size.x, place.size.y - lift}}, std::move(caption), style::kHeadingSize);
  auto& b = o.addComponent<eng::Button>();
  b.targetGraphic = &top;
  return b;
}

}  // namespace hud
