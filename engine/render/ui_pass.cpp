#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ui/font_data.h"

namespace eng {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aClip;
layout(location = 5) in float aMode;
layout(location = 6) in vec4 aColor;
uniform vec2 uCanvasSize;
out vec2 vCanvas;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vClip;
out vec4 vColor;
flat out int vMode;
void main() {
  vCanvas = aPosition;
  vUv = aUv;
  vLocal = aLocal;
  vShape = aShape;
  vClip = aClip;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2D uFont;
uniform sampler2D uImage;
in vec2 vCanvas;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vClip;
in vec4 vColor;
flat in int vMode;
out vec4 fragColor;
void main() {
  if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
  vec4 color = vColor;
  if (vMode == 1) {
    // Distance-field glyph: 0.5 is the outline, less by vShape.w when the
    // letter is grown; smooth over about one pixel.
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.6, 1e-4);
    float edge = 0.5 - vShape.w;
    color.a *= smoothstep(edge - w, edge + w, d);
  } else if (vMode == 2) {
    // Rounded rectangle by its signed distance (negative inside).
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float aa = max(fwidth(dist), 1e-3) * 0.5;
    float a = 1.0 - smoothstep(-aa, aa, dist);
    if (vShape.w > 0.0) a *= smoothstep(-aa, aa, dist + vShape.w);
    color.a *= a;
  } else if (vMode == 3) {
    color *= texture(uImage, vUv);
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

constexpr float kSolid = 0, kGlyph = 1, kShape = 2, kImage = 3;

}  // namespace

UiPass::UiPass() : program_("ui", kVertex, kFragment) {
  uCanvasSize_ = program_.uniform("uCanvasSize");
  uFont_ = program_.uniform("uFont");
  uImage_ = program_.uniform("uImage");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto attribute = [&](GLuint loc, int n, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
  attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
  attribute(2, 2, GL_FLOAT, false, offsetof(UiVertex, local));
  attribute(3, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
  attribute(4, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
  attribute(5, 1, GL_FLOAT, false, offsetof(UiVertex, mode));
  attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);

  // Stands in for a missing font or image: one transparent texel.
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  glGenTextures(1, &blankTexture_);
  glBindTexture(GL_TEXTURE_2D, blankTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPass::~UiPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteTextures(1, &blankTexture_);
}

void UiPass::ensureIndices(std::size_t quads) {
  if (quads <= indexQuads_) return;
  indexQuads_ = std::max(quads, indexQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(indexQuads_ * 6);
  for (std::uint32_t q = 0; q < indexQuads_; ++q) {
    const std::uint32_t v = q * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// A glyph's growth in canvas pixels as the drop in distance the shader
// takes for its edge; no more than the atlas's spread holds.
float UiPass::glyphGrowth(const UiQuad& q) const {
  if (q.outline <= 0.0f || fontAtlasWidth_ <= 0) return 0.0f;
  const float texelsPerPixel = std::abs(q.uv.z - q.uv.x) * static_cast<float>(fontAtlasWidth_) / q.rect.width;
  return std::min(q.outline * texelsPerPixel, static_cast<float>(kFontSpreadTexels) - 0.5f) * kFontDistancePerTexel;
}

void UiPass::appendQuad(const UiQuad& q, float mode) {
  const UiRect& r = q.rect;
  const vec2 half(r.width * 0.5f, r.height * 0.5f);
  const vec2 centre(r.x + half.x, r.y + half.y);
  const vec2 pivot(r.x + r.width * q.pivot.x, r.y + r.height * q.pivot.y);
  const float angle = q.rotation * kDeg2Rad;
  const float c = std::cos(angle), s = std::sin(angle);
  float radius = q.fill == UiFill::Circle ? std::min(half.x, half.y) : clamp(q.radius, 0.0f, std::min(half.x, half.y));
  if (mode != kShape) radius = 0;
  float outline = std::max(q.outline, 0.0f);
  if (mode == kGlyph) outline = glyphGrowth(q);
  const float big = 1e9f;
  const float clip[4] = {q.clipped ? q.clip.x : -big, q.clipped ? q.clip.y : -big,
                         q.clipped ? q.clip.right() : big, q.clipped ? q.clip.top() : big};
  std::uint8_t color[4];
  for (int k = 0; k < 4; ++k) color[k] = static_cast<std::uint8_t>(std::lround(clamp01(q.color[k]) * 255.0f));
  const vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  const vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
  for (int k = 0; k < 4; ++k) {
    const vec2 p = centre + corners[k] - pivot;
    const vec2 turned = pivot + vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    UiVertex v{{turned.x, turned.y}, {uvs[k].x, uvs[k].y}, {corners[k].x, corners[k].y},
               {half.x, half.y, radius, outline}, {clip[0], clip[1], clip[2], clip[3]}, mode,
               {color[0], color[1], color[2], color[3]}};
    vertices_.push_back(v);
  }
}

void UiPass::draw(const PassContext& ctx, const UiDrawList& list, const TexturePool& textures) {
  if (list.quads.empty() || list.canvasSize.x <= 0.0f || list.canvasSize.y <= 0.0f) return;
  vertices_.clear();
  runs_.clear();
  int quads = 0;
  for (const UiQuad& q : list.quads) {
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f || q.color.a <= 0.0f) continue;
    float mode = kSolid;
    GLuint image = 0;
    switch (q.fill) {
      case UiFill::Solid: mode = kSolid; break;
      case UiFill::Glyph: mode = kGlyph; break;
      case UiFill::RoundedRect:
      case UiFill::Circle: mode = kShape; break;
      case UiFill::Texture: {
        const GpuTexture* t = textures.get(q.texture);
        if (!t) continue;  // a destroyed image draws nothing
        mode = kImage;
        image = t->id;
        break;
      }
    }
    appendQuad(q, mode);
    // Only an image change splits the batch; other quads join any run.
    if (runs_.empty() || (image && runs_.back().image && runs_.back().image != image)) {
      runs_.push_back({quads, 0, image});
    }
    Run& run = runs_.back();
    if (image) run.image = image;
    ++run.quadCount;
    ++quads;
  }
  if (quads == 0) return;
  ctx.stats->uiQuads += quads;

  glBindVertexArray(vao_);
  ensureIndices(static_cast<std::size_t>(quads));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program_.use();
  glUniform2f(uCanvasSize_, list.canvasSize.x, list.canvasSize.y);
  glUniform1i(uFont_, 0);
  glUniform1i(uImage_, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_ ? fontTexture_ : blankTexture_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Run& run : runs_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, run.image ? run.image : blankTexture_);
    glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += run.quadCount * 2;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace eng
