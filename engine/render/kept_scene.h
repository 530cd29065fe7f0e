// KeptScene: the picture of a frame's scene, kept to be drawn again. While a
// screen stands still behind an overlay (a paused game under its settings,
// an end screen), the scene is drawn once into this picture, with whatever
// of the overlays lies under their last dimmer, and every frame after it
// copies the picture under the rest of that frame's overlays instead of
// drawing it all again. Internal to engine/render (see Renderer::keepScene).
//
//     if (!kept.holds(w, h, sum)) { kept.capture(w, h); ...draw...; kept.captured(sum); }
//     glBindFramebuffer(GL_FRAMEBUFFER, target); kept.draw();
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/render/gl_program.h"

namespace eng {

class KeptScene {
 public:
  KeptScene();
  ~KeptScene();
  KeptScene(const KeptScene&) = delete;
  KeptScene& operator=(const KeptScene&) = delete;

  // A picture of that size, made from what `contents` sums up, is kept.
  bool holds(int width, int height, std::uint64_t contents) const {
    return kept_ && width == width_ && height == height_ && contents == contents_;
  }
  // Binds the picture's framebuffer, at that size, to draw the scene into.
  void capture(int width, int height);
  void captured(std::uint64_t contents) {
    kept_ = true;
    contents_ = contents;
  }
  // Copies the picture over the whole bound framebuffer, of its size.
  void draw() const;
  // Lets the picture go (its memory too).
  void release();

 private:
  GlProgram program_;
  GLint uPicture_ = -1;
  GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t contents_ = 0;
  bool kept_ = false;
};

}  // namespace eng
