// UiPass: draws UiDrawLists over the 3D picture, one batched pass per list.
// Internal to engine/render.
//
// Every quad of a list goes into one vertex buffer, drawn in list order.
// Each kind of fill has its own shader (shapes with solid rectangles, glyphs
// with their rings and shadows, images), so consecutive quads of one kind
// share a call and a change of kind or of image starts the next. Clipping
// happens per pixel in the shader, so it never splits a batch.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/resource_pool.h"

namespace eng {

using TexturePool = ResourcePool<GpuTexture, TextureId>;

class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // The glyph atlas texture (R8 distance field); 0 draws glyphs invisible.
  // Its width in texels turns a glyph's growth (UiQuad::outline) from canvas
  // pixels into distance.
  void setFontTexture(GLuint texture, int atlasWidth) {
    fontTexture_ = texture;
    fontAtlasWidth_ = atlasWidth;
  }
  // Draws the list's quads [first, end) (end clamped to the list).
  void draw(const PassContext& ctx, const UiDrawList& list, const TexturePool& textures, std::size_t first = 0,
            std::size_t end = static_cast<std::size_t>(-1));

  // The last quad of the list that covers its whole canvas in one colour (a
  // dimmer over everything under it); -1 when there is none.
  static std::ptrdiff_t lastBackdrop(const UiDrawList& list);

 private:
  struct UiVertex {
    float position[2];
    float uv[2];
    float local[2];  // from the quad's centre, unrotated, canvas pixels
    float shape[4];  // half width, half height, corner radius, outline; glyphs: the
                     // letter's growth and the ring's, in distance
    float clip[4];   // x0, y0, x1, y1 in canvas pixels
    std::uint8_t color[4];
    std::uint8_t outlineColor[4];  // glyphs: the ring's colour, alpha 0 for none
    std::uint8_t shadowColor[4];   // glyphs: the shadow's colour, alpha 0 for none
    float cell[4];                 // glyphs: the letter's uv cell, min then max
    float shadowUv[2];             // glyphs: the shadow's offset in uv
  };
  enum Fill { kShapeFill, kGlyphFill, kImageFill, kFills };
  struct Run {
    int firstQuad, quadCount;
    int fill;
    GLuint image;
  };
  struct Program {
    GlProgram program;
    GLint uCanvasSize = -1;
    GLint uPixelsPerUnit = -1;
  };

  // Appends the quad's vertices; returns how many quads they make.
  int appendQuad(const UiQuad& q, int fill);
  float glyphGrowth(const UiQuad& q) const;
  void ensureIndices(std::size_t quads);

  Program programs_[kFills];
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, blankTexture_ = 0, fontTexture_ = 0;
  int fontAtlasWidth_ = 0;
  float pixelsPerUnit_ = 1.0f;  // screen pixels per canvas pixel, of the list being drawn
  std::size_t indexQuads_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace eng
