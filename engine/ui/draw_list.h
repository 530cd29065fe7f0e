// UiDrawList: the 2D quads of one canvas for one frame, drawn by the
// renderer in a single batched pass over the 3D frame.
//
// A plain list, filled by the UI (widgets, text layout in engine/ui/font.h,
// immediate labels) and read by eng::Renderer; it owns nothing on the GPU.
// Coordinates are canvas pixels with the origin at the bottom-left and y up
// (the same way up as touches); the renderer stretches `canvasSize` over the
// whole target. Quads draw in list order, later ones on top.
//
// Fills: Solid (flat colour), Glyph (a letter from the font atlas the
// renderer was given), RoundedRect and Circle (shapes drawn in code with
// smooth edges, optionally only an outline ring), Texture (any renderer
// texture, e.g. a render target's colour). Glyph and Texture use `uv`:
// (u0, v0) at the quad's bottom-left corner, (u1, v1) at its top-right.
// A clip rectangle (canvas pixels) hides whatever falls outside it.
//
//     eng::UiDrawList ui({1080, 1920});
//     ui.roundedRect({40, 1700}, {300, 120}, 30, {1, 1, 1, 0.9f});
//     ui.circle({540, 960}, 50, {1, 0.8f, 0.1f, 1}, /*outline=*/8);
//     font.drawText(ui, "LEVEL 3", style, {0, 1600, 1080, 200});
//     frame.overlays.push_back(&ui);
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/handles.h"
#include "engine/core/math.h"

namespace eng {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size

  float right() const { return x + width; }
  float top() const { return y + height; }
  bool contains(vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
  UiRect intersect(const UiRect& o) const {
    const float l = std::max(x, o.x), b = std::max(y, o.y);
    const float r = std::min(right(), o.right()), t = std::min(top(), o.top());
    return {l, b, std::max(r - l, 0.0f), std::max(t - b, 0.0f)};
  }
};

enum class UiFill : unsigned char { Solid, Glyph, RoundedRect, Circle, Texture };

struct UiQuad {
  UiRect rect;
  vec4 color{1.0f};
  UiFill fill = UiFill::Solid;
  vec4 uv{0, 0, 1, 1};
  float radius = 0;    // RoundedRect corner radius, canvas pixels
  float outline = 0;   // RoundedRect / Circle: > 0 draws only a ring this wide;
                       // Glyph: > 0 grows the letter by this much all round (up
                       // to the atlas's spread), or rings it in outlineColor
  // Glyph only. An outline colour (alpha > 0) draws the ring `outline` wide
  // round the letter in it, the letter keeping its size; a shadow colour
  // draws letter and ring again, moved by shadowOffset canvas pixels, under
  // both. One quad then does what three stacked copies would, for a third of
  // the pixels.
  vec4 outlineColor{0.0f};
  vec4 shadowColor{0.0f};
  vec2 shadowOffset{0.0f};
  float rotation = 0;  // degrees, counter-clockwise about the pivot
  vec2 pivot{0.5f};    // 0..1 inside rect
  TextureId texture;   // Texture fill only
  bool clipped = false;
  UiRect clip;
};

class UiDrawList {
 public:
  UiDrawList() = default;
  explicit UiDrawList(vec2 canvas) : canvasSize(canvas) {}

  vec2 canvasSize{1080, 1920};
  std::vector<UiQuad> quads;

  void clear() {
    quads.clear();
    clipStack_.clear();
  }

  // Adds a quad, clipped by the innermost pushClip() rectangle if any.
  void add(UiQuad q) {
    if (!clipStack_.empty()) {
      q.clip = q.clipped ? q.clip.intersect(clipStack_.back()) : clipStack_.back();
      q.clipped = true;
    }
    quads.push_back(q);
  }
  void rect(UiRect r, vec4 color) { add({.rect = r, .color = color}); }
  void roundedRect(UiRect r, float radius, vec4 color, float outline = 0) {
    add({.rect = r, .color = color, .fill = UiFill::RoundedRect, .radius = radius, .outline = outline});
  }
  void circle(vec2 centre, float radius, vec4 color, float outline = 0) {
    add({.rect = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
         .color = color, .fill = UiFill::Circle, .outline = outline});
  }
  void image(UiRect r, TextureId texture, vec4 color = vec4(1.0f), vec4 uv = {0, 0, 1, 1}) {
    add({.rect = r, .color = color, .fill = UiFill::Texture, .uv = uv, .texture = texture});
  }

  // Clip rectangles nest: each push intersects with the one around it.
  void pushClip(UiRect r) { clipStack_.push_back(clipStack_.empty() ? r : r.intersect(clipStack_.back())); }
  void popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
  }

 private:
  std::vector<UiRect> clipStack_;
};

}  // namespace eng
