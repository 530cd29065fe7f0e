/*
 * Creates the WebGL2 context and keeps the canvas' drawing buffer matched to its displayed size.
 * syncSize() stores the CSS size and the buffer size together, and toPixels() and toCss() scale by
 * the ratio of the two, so conversions follow the last sync and not the layout of the moment.
 */
#include "engine/platform/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<WebCanvas> WebCanvas::open(std::string& error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;  // an opaque canvas composites faster and never shows the page through
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  // Multisampling only where pixels are big enough for jagged edges to show:
  // at 2x and above it mostly costs fill rate on a phone's many pixels.
  attrs.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  attrs.failIfMajorPerformanceCaveat = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attrs);
  if (context <= 0) {
    error = "This browser cannot run WebGL 2, which the game needs. Try an up-to-date Chrome, Firefox or Safari.";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    error = "The WebGL 2 context could not be used.";
    return nullptr;
  }
  auto canvas = std::unique_ptr<WebCanvas>(new WebCanvas(static_cast<int>(context)));
  // Fills in the sizes before anyone gets the canvas. Later calls report only changes from this
  // size.
  canvas->syncSize();
  return canvas;
}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

bool WebCanvas::syncSize() {
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size(kSelector, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  // The conversions divide by the CSS size, so a collapsed canvas counts as 1 by 1.
  cssWidth_ = cssW > 0.0 ? cssW : 1.0;
  cssHeight_ = cssH > 0.0 ? cssH : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * (ratio > 0.0 ? ratio : 1.0))));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * (ratio > 0.0 ? ratio : 1.0))));
  // Setting a canvas' size clears its drawing buffer even when the numbers are the same, so an
  // unchanged size returns early.
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(kSelector, w, h);
  return true;
}

vec2 WebCanvas::toPixels(double cssX, double cssY) const {
  const double sx = width_ / cssWidth_;
  const double sy = height_ / cssHeight_;
  // The y axis flips here: with an 800 by 1600 buffer on a 400 by 800 CSS canvas, CSS (100, 200)
  // becomes (200, 1200).
  return vec2(static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy));
}

vec2 WebCanvas::toCss(vec2 pixels) const {
  const double sx = width_ / cssWidth_;
  const double sy = height_ / cssHeight_;
  return vec2(static_cast<float>(pixels.x / sx), static_cast<float>((height_ - pixels.y) / sy));
}

}  // namespace eng
