// UiPass: draws UiDrawLists over the 3D picture, one batched pass per list.
// Internal to engine/render.
//
// Every quad of a list goes into one vertex buffer; solid quads, glyphs and
// the code-drawn shapes share one shader and one call. Only Texture quads
// that change the bound image start a new call. Clipping happens per pixel
// in the shader, so it never splits a batch either.
#pragma once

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
  void draw(const PassContext& ctx, const UiDrawList& list, const TexturePool& textures);

 private:
  struct UiVertex {
    float position[2];
    float uv[2];
    float local[2];  // from the quad's centre, unrotated, canvas pixels
    float shape[4];  // half width, half height, corner radius, outline (glyphs: growth in distance)
    float clip[4];   // x0, y0, x1, y1 in canvas pixels
    float mode;
    std::uint8_t color[4];
  };
  struct Run {
    int firstQuad, quadCount;
    GLuint image;
  };

  void appendQuad(const UiQuad& q, float mode);
  float glyphGrowth(const UiQuad& q) const;
  void ensureIndices(std::size_t quads);

  GlProgram program_;
  GLint uCanvasSize_, uFont_, uImage_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, blankTexture_ = 0, fontTexture_ = 0;
  int fontAtlasWidth_ = 0;
  std::size_t indexQuads_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace eng
