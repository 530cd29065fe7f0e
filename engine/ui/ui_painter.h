// UiPainter: draws one laid-out element into a UiDrawList.
//
// Graphics describe themselves in their own local canvas units (the pivot
// is the origin, see engine/ui/rect_transform.h); the painter moves, scales
// and turns what they add onto the screen, multiplies every colour by the
// element's tint (group alpha, pressed tint), and clips where asked. It
// borrows the draw list, the node and the font for one call and owns
// nothing. The font may be null (headless runs): text and glyph sprites
// then draw nothing.
//
//     UiPainter p(list, node, vec4(1, 1, 1, groupAlpha), font);
//     p.roundedRect(p.rect(), 24, {1, 0.5f, 0, 1});
//     p.circle({0, 0}, 40, {1, 1, 1, 1});
#pragma once

#include <cstddef>

#include "engine/core/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Font;

class UiPainter {
 public:
  UiPainter(UiDrawList& out, const UiNode& node, vec4 tint, const Font* font)
      : out_(out), node_(node), tint_(tint), font_(font) {}

  const UiRect& rect() const { return node_.rect; }
  const UiNode& node() const { return node_; }
  const Font* font() const { return font_; }
  UiDrawList& out() { return out_; }
  vec4 tint() const { return tint_; }
  // Screen pixels per local unit (the smaller of the two axes).
  float pixelScale() const;

  // Shapes in local units; `turn` is extra counter-clockwise degrees about
  // the shape's own centre.
  void quad(UiQuad local, float turn = 0.0f);
  void rect(UiRect local, vec4 color, float turn = 0.0f);
  void roundedRect(UiRect local, float radius, vec4 color, float outline = 0.0f, float turn = 0.0f);
  void circle(vec2 centre, float radius, vec4 color, float outline = 0.0f);
  // A letter from unitGlyph() scaled to fit `local`, keeping its shape.
  void glyph(const UiQuad& unit, UiRect local, vec4 color);

  // Quads added straight to out() since `firstQuad`, laid out on the
  // element's unrotated screen rectangle, take the element's tint and turn.
  void adopt(std::size_t firstQuad);

  // The letter's ink as a Glyph quad in a unit box (its longer side 1, its
  // lower-left corner at 0); false when the font lacks the letter.
  static bool unitGlyph(const Font& font, char32_t codepoint, UiQuad& out);

 private:
  UiDrawList& out_;
  const UiNode& node_;
  vec4 tint_;
  const Font* font_;
};

}  // namespace eng
