/*
 * Turns shapes given in an element's local units into screen quads. rect, roundedRect, circle and
 * glyph all end in quad(), which applies the node's position, scale and rotation and the tint.
 * Quads already laid out in screen pixels, such as text, are added to the list directly and then
 * passed through adopt(), which applies tint and rotation only. A quad must take one route, not
 * both, or its tint and turn would be applied twice.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace eng {

namespace {

// Positive degrees turn the x axis towards the y axis: (1, 0) about the origin by 90 becomes (0,
// 1).
vec2 turnAbout(vec2 p, vec2 centre, float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  const vec2 d = p - centre;
  return centre + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// UTF-8 of one code point (enough for the symbols the font bakes).
std::string_view encode(char32_t cp, char (&buffer)[4]) {
  // The returned view points into the caller's buffer, which must outlive it; no terminating zero
  // is written.
  if (cp < 0x80) {
    buffer[0] = static_cast<char>(cp);
    return {buffer, 1};
  }
  if (cp < 0x800) {
    buffer[0] = static_cast<char>(0xC0 | (cp >> 6));
    buffer[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return {buffer, 2};
  }
  // Three bytes carry 4 + 6 + 6 bits: U+2713 becomes E2 9C 93.
  if (cp < 0x10000) {
    buffer[0] = static_cast<char>(0xE0 | (cp >> 12));
    buffer[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buffer[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return {buffer, 3};
  }
  buffer[0] = static_cast<char>(0xF0 | (cp >> 18));
  buffer[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  buffer[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  buffer[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return {buffer, 4};
}

}  // namespace

float UiPainter::pixelScale() const {
  return std::min(std::abs(node_.space.scale.x), std::abs(node_.space.scale.y));
}

void UiPainter::quad(UiQuad q, float turn) {
  const vec2 centre = node_.space.toScreen({q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f});
  // The size takes the scale without its sign, so a mirrored element still gets a positive width
  // and height. The quad then turns about its own centre, hence the pivot of 0.5 below.
  const vec2 size = vec2(q.rect.width, q.rect.height) * glm::abs(node_.space.scale);
  q.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  q.rotation = node_.space.rotation + turn;
  q.pivot = vec2(0.5f);
  q.color *= tint_;
  q.radius *= pixelScale();
  q.outline *= pixelScale();
  out_.add(q);
}

void UiPainter::rect(UiRect local, vec4 color, float turn) { quad({.rect = local, .color = color}, turn); }

void UiPainter::roundedRect(UiRect local, float radius, vec4 color, float outline, float turn) {
  // Half the shorter side is the largest radius that fits: a 100 by 40 rectangle caps it at 20.
  radius = std::clamp(radius, 0.0f, std::min(local.width, local.height) * 0.5f);
  quad({.rect = local, .color = color, .fill = UiFill::RoundedRect, .radius = radius, .outline = outline}, turn);
}

void UiPainter::circle(vec2 centre, float radius, vec4 color, float outline) {
  quad({.rect = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
            .color = color,
            .fill = UiFill::Circle,
            .outline = outline},
           0.0f);
}

bool UiPainter::unitGlyph(const Font& font, char32_t codepoint, UiQuad& out) {
  if (!font.hasGlyph(codepoint)) return false;
  char buffer[4];
  UiDrawList scratch;
  font.drawText(scratch, encode(codepoint, buffer), {.size = 1.0f, .wrap = false}, {});
  // The result is a single quad, so a codepoint that draws none or several is refused.
  if (scratch.quads.size() != 1) return false;
  out = scratch.quads.front();
  const float longest = std::max(out.rect.width, out.rect.height);
  if (longest <= 0.0f) return false;
  // Dividing both sides by the longer one keeps the proportions: ink of 0.3 by 0.6 becomes 0.5 by
  // 1.
  out.rect = {0, 0, out.rect.width / longest, out.rect.height / longest};
  out.color = vec4(1.0f);
  return true;
}

void UiPainter::glyph(const UiQuad& unit, UiRect local, vec4 color) {
  // The smaller ratio fits both sides: a 0.5 by 1 letter in an 80 by 40 box gets min(160, 40) = 40
  // and is drawn 20 by 40, centred.
  const float k = std::min(local.width / unit.rect.width, local.height / unit.rect.height);
  const vec2 size = vec2(unit.rect.width, unit.rect.height) * k;
  UiQuad q = unit;
  q.rect = {local.x + (local.width - size.x) * 0.5f, local.y + (local.height - size.y) * 0.5f, size.x, size.y};
  q.color = color;
  quad(q, 0.0f);
}

void UiPainter::adopt(std::size_t firstQuad) {
  const float turn = node_.space.rotation;
  for (std::size_t i = firstQuad; i < out_.quads.size(); ++i) {
    UiQuad& q = out_.quads[i];
    q.color *= tint_;
    if (turn == 0.0f) continue;
    // Each quad's centre circles the element's origin while the quad turns by the same angle about
    // itself, so a line of letters turns as one piece.
    const vec2 centre = turnAbout({q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f},
                                  node_.space.origin, turn);
    q.rect.x = centre.x - q.rect.width * 0.5f;
    q.rect.y = centre.y - q.rect.height * 0.5f;
    q.pivot = vec2(0.5f);
    q.rotation += turn;
  }
}

}  // namespace eng
