// Gui: immediate-mode labels for overlays (frame timers, debug read-outs).
//
// Components call it from onGUI (reach it as scene().system<eng::UiSystem>()
// ->gui()); the labels of a frame are drawn over every canvas by
// eng::UiSystem::buildDrawList and forgotten when the next frame's input
// begins. Coordinates are screen pixels with the origin at the bottom-left,
// like the rest of the engine; fromTop() converts a rectangle measured from
// the top-left corner. A label at a point uses the point as the corner or
// centre its alignment names (Left + Top: the point is the top-left corner).
// Texts are copied into one buffer that keeps its capacity between frames.
//
//     void fps::onGUI() {
//       const eng::Screen& s = scene().screen();
//       const float size = float(s.height * 2 / 100);
//       gui.label(eng::Gui::fromTop(s, {0, 0, float(s.width), size}), text,
//                 {.fontSize = size, .color = {0, 0, 0.5f, 1}});
//     }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"

namespace eng {

struct GuiStyle {
  float fontSize = 24.0f;  // screen pixels
  vec4 color{1.0f};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;
};

class Gui {
 public:
  void label(UiRect screenRect, std::string_view text, const GuiStyle& style = {});
  void label(vec2 point, std::string_view text, const GuiStyle& style = {});

  // A rectangle given from the top-left corner, y down, in screen pixels.
  static UiRect fromTop(const Screen& screen, UiRect topDown);

  // This frame's labels; a text view lasts until the next label() or clear().
  std::size_t labelCount() const { return labels_.size(); }
  std::string_view labelText(std::size_t index) const;
  UiRect labelRect(std::size_t index) const { return labels_[index].rect; }

  void clear();
  // Appends this frame's labels; nothing without a font.
  void draw(UiDrawList& out, const Font* font) const;

 private:
  struct Label {
    UiRect rect;
    std::size_t offset, length;
    GuiStyle style;
  };
  std::vector<Label> labels_;
  std::string text_;
};

}  // namespace eng
