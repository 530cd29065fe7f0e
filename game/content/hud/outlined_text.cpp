/*
 * Lets eng::Text emit the letters, then goes over the quads that call added and gives each its
 * outline and shadow.
 */
#include "game/content/hud/outlined_text.h"

#include <algorithm>

#include "engine/ui/ui_painter.h"

namespace hud {

void OutlinedText::populate(eng::UiPainter& painter) const {
  std::vector<eng::UiQuad>& quads = painter.out().quads;
  // The list may already hold quads of other widgets; starting here leaves them untouched.
  const std::size_t first = quads.size();
  eng::Text::populate(painter);
  const float scale = painter.pixelScale();
  // A negative width counts as no outline.
  const float grow = std::max(outlineWidth, 0.0f) * scale;
  for (std::size_t i = first; i < quads.size(); ++i) {
    eng::UiQuad& q = quads[i];
    const float alpha = q.color.a;
    q.outline = grow;
    if (grow > 0.0f) q.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * alpha};
    // The shadow carries the outline too, so it reads as one solid block.
    q.shadowColor = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * alpha};
    q.shadowOffset = shadowOffset * scale;
  }
}

}  // namespace hud
