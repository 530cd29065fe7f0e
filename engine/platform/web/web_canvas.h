// WebCanvas: the page's <canvas id="canvas"> and its WebGL2 context.
//
// open() creates a WebGL2 (OpenGL ES 3.0) context on #canvas and makes it
// current for the life of the page; null with a reason when the browser has
// no WebGL2. The context is multisampled on screens below 2 device pixels
// per CSS pixel only. The drawing buffer follows the canvas' CSS size times the
// device pixel ratio: syncSize() re-reads both (call it every frame, so
// resizes, rotations and zoom are all caught without event plumbing) and
// says whether the size changed. toPixels() turns CSS pixels measured from
// the canvas' top-left (what the DOM events give) into drawing-buffer
// pixels with the origin at the bottom-left (what eng::Input wants);
// toCss() goes back.
//
//     std::string error;
//     auto canvas = eng::WebCanvas::open(error);
//     if (!canvas) { eng::showPageError(error); return; }
//     if (canvas->syncSize()) engine.setScreenSize(canvas->width(), canvas->height());
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

class WebCanvas {
 public:
  static constexpr const char* kSelector = "#canvas";

  static std::unique_ptr<WebCanvas> open(std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  bool syncSize();
  int width() const { return width_; }
  int height() const { return height_; }
  vec2 toPixels(double cssX, double cssY) const;
  // The inverse: drawing-buffer pixels (origin bottom-left) to CSS pixels
  // from the canvas' top-left.
  vec2 toCss(vec2 pixels) const;

 private:
  explicit WebCanvas(int context) : context_(context) {}
  int context_;
  int width_ = 0;  // 0 until the first syncSize()
  int height_ = 0;
  double cssWidth_ = 1.0;
  double cssHeight_ = 1.0;
};

}  // namespace eng
