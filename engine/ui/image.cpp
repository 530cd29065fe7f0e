/*
 * Draws an image's shape through the painter, as plain quads, small built-in drawings or a glyph
 * from the font. populate handles the fill clip and hands over to drawShape, which picks the
 * drawing by shape; icons are fitted to a centred square so they keep their proportions. Symbol
 * glyphs are looked up once and kept until the font or the shape changes.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_painter.h"

namespace eng {

namespace {

char32_t symbolLetter(ImageShape shape) {
  switch (shape) {
    case ImageShape::Star: return U'\u2605';
    case ImageShape::Heart: return U'\u2665';
    case ImageShape::Hand: return U'\u261D';
    case ImageShape::Check: return U'\u2714';
    case ImageShape::Cross: return U'\u2716';
    case ImageShape::Play: return U'\u25B6';
    default: return 0;
  }
}

UiRect centredSquare(const UiRect& r) {
  // A 100 by 60 rectangle at the origin gives a 60 square at x 20, y 0.
  const float side = std::min(r.width, r.height);
  return {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
}

// A gold disc with a darker rim and a glint.
void drawCoin(UiPainter& p, const UiRect& sq, vec4 color) {
  const vec2 c{sq.x + sq.width * 0.5f, sq.y + sq.height * 0.5f};
  const float r = sq.width * 0.5f;
  // Painted back to front: the rim disc, the lighter face over it, an inner ring, then the glint.
  p.circle(c, r, vec4(0.93f, 0.62f, 0.08f, 1.0f) * color);
  p.circle(c, r * 0.86f, vec4(1.0f, 0.80f, 0.20f, 1.0f) * color);
  p.circle(c, r * 0.62f, vec4(0.93f, 0.62f, 0.08f, 1.0f) * color, r * 0.08f);
  p.roundedRect({c.x - r * 0.42f, c.y + r * 0.18f, r * 0.34f, r * 0.14f}, r * 0.07f,
                vec4(1.0f, 1.0f, 1.0f, 0.6f) * color, 0.0f, 40.0f);
}

// A thick shaft and a two-stroke head, pointing along +x.
void drawArrow(UiPainter& p, const UiRect& sq, vec4 color) {
  const float s = sq.width;
  const vec2 c{sq.x + s * 0.5f, sq.y + s * 0.5f};
  const float thick = s * 0.16f;
  p.roundedRect({c.x - s * 0.42f, c.y - thick * 0.5f, s * 0.8f, thick}, thick * 0.5f, color);
  const vec2 tip{c.x + s * 0.42f, c.y};
  const float stroke = s * 0.42f;
  for (float angle : {135.0f, -135.0f}) {
    const vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    // Each stroke is placed by its middle, slightly less than half its length back from the tip.
    // With s = 100 that is 21 - 5.6 = 15.4, so both strokes run 5.6 past the tip and their round
    // ends overlap there.
    const vec2 mid = tip + dir * (stroke * 0.5f - thick * 0.35f);
    p.roundedRect({mid.x - stroke * 0.5f, mid.y - thick * 0.5f, stroke, thick}, thick * 0.5f, color, 0.0f, angle);
  }
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

void Image::populate(UiPainter& painter) const {
  if (fillAmount_ <= 0.0f) return;
  const bool clipped = fillAmount_ < 1.0f;
  if (clipped) {
    // The clip is the left part of the screen bounds: 200 pixels at 0.25 leave 50. The shape keeps
    // its full size, so its corners don't squash as the bar fills.
    UiRect shown = painter.node().screenBounds();
    shown.width *= fillAmount_;
    painter.out().pushClip(shown);
  }
  drawShape(painter);
  if (clipped) painter.out().popClip();
}

void Image::drawShape(UiPainter& p) const {
  const UiRect& r = p.rect();
  const vec4 c = color();
  switch (shape) {
    case ImageShape::Rect: p.rect(r, c); break;
    case ImageShape::RoundedRect: p.roundedRect(r, cornerRadius, c, outline); break;
    case ImageShape::Circle:
      p.circle({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, std::min(r.width, r.height) * 0.5f, c, outline);
      break;
    case ImageShape::Texture:
      if (texture) p.quad({.rect = r, .color = c, .fill = UiFill::Texture, .texture = texture});
      break;
    case ImageShape::Coin: drawCoin(p, centredSquare(r), c); break;
    case ImageShape::Arrow: drawArrow(p, centredSquare(r), c); break;
    // The shapes left over here are the ones symbolLetter knows.
    default: drawSymbol(p, centredSquare(r)); break;
  }
}

void Image::drawSymbol(UiPainter& p, UiRect square) const {
  const Font* font = p.font();
  if (!font) return;
  if (font != symbolFont_ || shape != symbolShape_) {
    symbolFont_ = font;
    symbolShape_ = shape;
    // A failed lookup is remembered too, through symbolFound_, so a font without the letter is not
    // searched again at every draw.
    symbolFound_ = UiPainter::unitGlyph(*font, symbolLetter(shape), symbol_);
  }
  if (symbolFound_) p.glyph(symbol_, square, color());
}

}  // namespace eng
