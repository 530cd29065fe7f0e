/*
 * Turns a UI draw list into a small number of draw calls. draw() walks the quads in painting
 * order, skips those that show nothing, and has appendQuad() bake each into vertices; neighbours
 * with the same fill and image are joined into runs. The batch is uploaded once, then each run is
 * drawn through a shared index buffer with the program for its fill. Colours, clips and radii
 * travel in the vertices, so quads that differ in them still share a call. vertices_, runs_ and
 * pixelsPerUnit_ are rebuilt by a draw, and appendQuad() reads the scale, so it must be set first.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/ui/font_data.h"

namespace eng {

namespace {

// Canvas coordinates start at the bottom left with y up: on a canvas 400 wide, x = 100 becomes 100
// / 400 * 2 - 1 = -0.5. The flat outputs need the same value at all four corners of a quad, which
// appendQuad() provides.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec4 aShadowColor;
layout(location = 8) in vec4 aCell;
layout(location = 9) in vec2 aShadowUv;
uniform vec2 uCanvasSize;
out vec2 vCanvas;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vClip;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vShadowColor;
flat out vec4 vCell;
flat out vec2 vShadowUv;
void main() {
  vCanvas = aPosition;
  vUv = aUv;
  vLocal = aLocal;
  vShape = aShape;
  vClip = aClip;
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vShadowColor = aShadowColor;
  vCell = aCell;
  vShadowUv = aShadowUv;
  gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source, compiled once per kind of fill (the FILL_ define): a software
// rasteriser runs every branch of a shader for every pixel, so a shader that
// chose its fill per quad would pay for all of them everywhere. There are
// only three, though: each shader's first use costs a software rasteriser a
// compile of several ms, and the first frame uses them all.
const char* kFragment = R"(
uniform sampler2D uFont;
uniform sampler2D uImage;
uniform float uPixelsPerUnit;  // screen pixels per canvas pixel
in vec2 vCanvas;
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vClip;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vShadowColor;
flat in vec4 vCell;  // the glyph's cell in the atlas: samples never reach a neighbour
flat in vec2 vShadowUv;
out vec4 fragColor;
// `top` laid over `under`, both with straight alpha.
vec4 over(vec4 under, vec4 top) {
  float a = top.a + under.a * (1.0 - top.a);
  vec3 rgb = (top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / max(a, 1e-5);
  return vec4(rgb, a);
}
void main() {
  if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
  vec4 color = vColor;
#if defined(FILL_GLYPH)
  // Distance-field glyph: 0.5 is the edge, less by vShape.z for the letter
  // (when it is grown) and by vShape.w for its ring and shadow; smooth over
  // about one pixel. The shadow, then the ring, then the letter, in one quad;
  // a plain letter's are transparent.
  float d = texture(uFont, clamp(vUv, vCell.xy, vCell.zw)).r;
  float ds = texture(uFont, clamp(vUv - vShadowUv, vCell.xy, vCell.zw)).r;
  float w = max(fwidth(d) * 0.6, 1e-4);
  float ring = 0.5 - vShape.w;
  float letter = 0.5 - vShape.z;
  vec4 ink = vec4(vShadowColor.rgb, vShadowColor.a * smoothstep(ring - w, ring + w, ds));
  ink = over(ink, vec4(vOutlineColor.rgb, vOutlineColor.a * smoothstep(ring - w, ring + w, d)));
  color.a *= smoothstep(letter - w, letter + w, d);
  color = over(ink, color);
#elif defined(FILL_SHAPE)
  // Rectangle, rounded by vShape.z, by its signed distance in canvas pixels
  // (negative inside), cut to a ring when vShape.w > 0; covered over one
  // screen pixel across the edge.
  vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  if (vShape.w > 0.0) dist = max(dist, -dist - vShape.w);
  color.a *= clamp(0.5 - dist * uPixelsPerUnit, 0.0, 1.0);
#elif defined(FILL_IMAGE)
  color *= texture(uImage, vUv);
#endif
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// Entry f is compiled into programs_[f], and draw() picks a program by its fill constant, so this
// order, the names in the constructor and those constants must agree. The trailing newline
// matters: the define is glued straight onto the shader source.
constexpr const char* kFillDefines[] = {"#define FILL_SHAPE\n", "#define FILL_GLYPH\n", "#define FILL_IMAGE\n"};

}  // namespace

UiPass::UiPass() {
  const char* names[kFills] = {"ui shape", "ui glyph", "ui image"};
  for (int f = 0; f < kFills; ++f) {
    const std::string fragment = std::string(kFillDefines[f]) + kFragment;
    Program& p = programs_[f];
    p.program = GlProgram(names[f], kVertex, fragment.c_str());
    p.uCanvasSize = p.program.uniform("uCanvasSize");
    p.uPixelsPerUnit = p.program.uniform("uPixelsPerUnit");
    // glUniform1i acts on the program in use. The sampler units are kept by the program, so
    // setting them once here is enough; draw() binds the font to unit 0 and the image to unit 1 to
    // match.
    p.program.use();
    glUniform1i(p.program.uniform("uFont"), 0);
    glUniform1i(p.program.uniform("uImage"), 1);
  }
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  // With a buffer bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into it, and the
  // vertex array remembers that buffer. vertexBuffer_ must therefore be bound before the calls
  // below.
  auto attribute = [&](GLuint loc, int n, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
  attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
  attribute(2, 2, GL_FLOAT, false, offsetof(UiVertex, local));
  attribute(3, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
  attribute(4, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
  // Normalised bytes reach the shader as 0..1, so 255 reads as 1.0; a colour takes 4 bytes a
  // vertex instead of 16.
  attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
  attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, outlineColor));
  attribute(7, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, shadowColor));
  attribute(8, 4, GL_FLOAT, false, offsetof(UiVertex, cell));
  attribute(9, 2, GL_FLOAT, false, offsetof(UiVertex, shadowUv));
  // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound;
  // later, binding vao_ alone brings it back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);

  // Stands in for a missing font or image: one transparent texel.
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  // Its red channel of 0 also reads as far outside a letter's edge, so glyphs drawn without a font
  // are discarded by the shader.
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

// The indices depend only on a quad's number, not on what it shows, so one buffer serves every
// list and is rewritten only when a draw needs more quads than it holds.
void UiPass::ensureIndices(std::size_t quads) {
  if (quads <= indexQuads_) return;
  // At least doubling keeps rebuilds rare as a UI grows: with room for 100 quads, a request for
  // 120 makes room for 200.
  indexQuads_ = std::max(quads, indexQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(indexQuads_ * 6);
  for (std::uint32_t q = 0; q < indexQuads_; ++q) {
    const std::uint32_t v = q * 4;
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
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
  // The uv may run backwards, hence the abs. A glyph spanning 0.0625 of a 512-texel atlas covers
  // 32 texels; drawn 64 pixels wide that is 0.5 texels per pixel, so an outline of 4 pixels grows
  // it by 2 texels. draw() has already dropped quads of zero width.
  const float texelsPerPixel = std::abs(q.uv.z - q.uv.x) * static_cast<float>(fontAtlasWidth_) / q.rect.width;
  return std::min(q.outline * texelsPerPixel, static_cast<float>(kFontSpreadTexels) - 0.5f) * kFontDistancePerTexel;
}

namespace {

// Clamping comes before the cast, since 1.2 would scale to 306 and wrap to 50 in a byte. Rounding
// sends 0.5 to 128.
void toBytes(vec4 c, std::uint8_t out[4]) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(clamp01(c[k]) * 255.0f));
}

bool shadowed(const UiQuad& q) {
  return q.fill == UiFill::Glyph && q.shadowColor.a > 0.0f && q.shadowOffset != vec2(0.0f);
}

// A glyph with a ring or a shadow to draw under it; its letter keeps its
// size inside the ring.
bool inked(const UiQuad& q) {
  // An outline with a transparent colour does not count as a ring; without a shadow, appendQuad()
  // then thickens the letter itself.
  return q.fill == UiFill::Glyph && ((q.outline > 0.0f && q.outlineColor.a > 0.0f) || shadowed(q));
}

}  // namespace

// Appends one quad, or four for a hollow ring, and returns how many, which draw() needs to keep
// its run offsets in step with the vertices. Rotation is applied here on the CPU, so turned quads
// need no call of their own.
int UiPass::appendQuad(const UiQuad& q, int fill) {
  UiRect r = q.rect;
  // Taken from the original rect, before a shadow widens r; otherwise adding a shadow would move
  // the point the glyph turns about.
  const vec2 pivot(r.x + r.width * q.pivot.x, r.y + r.height * q.pivot.y);
  const float angle = q.rotation * kDeg2Rad;
  const float c = std::cos(angle), s = std::sin(angle);
  const bool glyph = fill == kGlyphFill;
  const bool ink = glyph && inked(q);
  // The letter's uv, spread over the rect; a shadow widens the rect (in the
  // letter's own, unturned axes) and the uv with it.
  const vec2 uvPerPixel((q.uv.z - q.uv.x) / r.width, (q.uv.w - q.uv.y) / r.height);
  vec4 uv = q.uv;
  vec2 shadowUv(0.0f);
  if (shadowed(q)) {
    // The offset is given in canvas axes, so it is turned back by the glyph's angle; turning the
    // corners later restores it. At 90 degrees an offset of (0, -4) becomes (-4, 0) here and ends
    // as (0, -4) on the canvas.
    const vec2 offset(c * q.shadowOffset.x + s * q.shadowOffset.y, -s * q.shadowOffset.x + c * q.shadowOffset.y);
    shadowUv = offset * uvPerPixel;
    // The widened rect is the union of the letter and its shifted copy. For x = 10, width 20 and
    // an offset of 3 it spans 10 to 33; a uv of 0.2 to 0.4 then stretches to 0.43, so the letter
    // keeps its place and size.
    const float x0 = std::min(r.x, r.x + offset.x), y0 = std::min(r.y, r.y + offset.y);
    const float x1 = std::max(r.right(), r.right() + offset.x), y1 = std::max(r.top(), r.top() + offset.y);
    uv = {q.uv.x + (x0 - r.x) * uvPerPixel.x, q.uv.y + (y0 - r.y) * uvPerPixel.y,
          q.uv.x + (x1 - r.x) * uvPerPixel.x, q.uv.y + (y1 - r.y) * uvPerPixel.y};
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  // Sorted because the shader's clamp needs its lower bound first, while the uv may run either
  // way. It uses q.uv, not the widened uv, which can reach into neighbouring glyphs.
  const vec4 cell(std::min(q.uv.x, q.uv.z), std::min(q.uv.y, q.uv.w), std::max(q.uv.x, q.uv.z),
                  std::max(q.uv.y, q.uv.w));
  const vec2 half(r.width * 0.5f, r.height * 0.5f);
  const vec2 centre(r.x + half.x, r.y + half.y);
  const bool rounded = q.fill == UiFill::RoundedRect || q.fill == UiFill::Circle;
  // A radius stops at half the shorter side: 30 on a 100 by 40 rect becomes 20. A Circle takes
  // that limit, so in a rect that is not square it draws a capsule.
  float radius = q.fill == UiFill::Circle ? std::min(half.x, half.y) : clamp(q.radius, 0.0f, std::min(half.x, half.y));
  if (!rounded) radius = 0;
  float outline = rounded ? std::max(q.outline, 0.0f) : 0.0f;
  if (glyph) outline = glyphGrowth(q);
  // A plain letter grows itself; an inked one keeps its size inside the ring.
  if (glyph && !ink) radius = outline;
  // Unclipped quads carry a huge clip rect, so the shader needs no separate case and they can
  // share a call with clipped ones.
  const float big = 1e9f;
  const float clip[4] = {q.clipped ? q.clip.x : -big, q.clipped ? q.clip.y : -big,
                         q.clipped ? q.clip.right() : big, q.clipped ? q.clip.top() : big};
  UiVertex v{};
  toBytes(q.color, v.color);
  toBytes(ink ? q.outlineColor : vec4(0.0f), v.outlineColor);
  toBytes(shadowed(q) ? q.shadowColor : vec4(0.0f), v.shadowColor);
  // The last two values change meaning with the fill: corner radius and ring width in canvas
  // pixels for shapes, drops in atlas distance for glyphs.
  const float shape[4] = {half.x, half.y, radius, outline};
  const float cells[4] = {cell.x, cell.y, cell.z, cell.w};
  std::copy_n(shape, 4, v.shape);
  std::copy_n(clip, 4, v.clip);
  std::copy_n(cells, 4, v.cell);
  v.shadowUv[0] = shadowUv.x;
  v.shadowUv[1] = shadowUv.y;
  // One quad over [lo, hi] of the rect's own frame (its centre at 0).
  const auto piece = [&](vec2 lo, vec2 hi) {
    // The corners go round the edge in the order ensureIndices() expects; swapping two would fold
    // the quad over itself.
    const vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (const vec2& corner : corners) {
      const vec2 p = centre + corner - pivot;
      const vec2 turned = pivot + vec2(c * p.x - s * p.y, s * p.x + c * p.y);
      // Measured across the whole rect, not the piece, so that each band carries its own part of
      // the uv.
      const vec2 at = (corner + half) / (2.0f * half);  // 0..1 across the rect
      v.position[0] = turned.x;
      v.position[1] = turned.y;
      v.uv[0] = uv.x + (uv.z - uv.x) * at.x;
      v.uv[1] = uv.y + (uv.w - uv.y) * at.y;
      // The unturned position, so the shader measures its distance to the edge in the rect's own
      // axes whatever the rotation.
      v.local[0] = corner.x;
      v.local[1] = corner.y;
      vertices_.push_back(v);
    }
  };
  // A ring shows nothing deeper inside than its width (and its corners'
  // rounding, and a pixel to smooth over): its middle is left out rather
  // than shaded for nothing, in four bands round the edge.
  const float band = radius + outline + 2.0f / pixelsPerUnit_;
  // On a 200 by 100 rect with radius 10, ring 4 and one screen pixel per unit, band is 16 and a
  // 168 by 68 hole is left out. The top and bottom bands take the full width and the side ones
  // only the height between, because overlapping pieces would blend a translucent ring twice. When
  // the bands would meet, one full quad is used.
  if (!glyph && outline > 0.0f && 2.0f * band < std::min(r.width, r.height)) {
    piece({-half.x, half.y - band}, {half.x, half.y});
    piece({-half.x, -half.y}, {half.x, -half.y + band});
    piece({-half.x, -half.y + band}, {-half.x + band, half.y - band});
    piece({half.x - band, -half.y + band}, {half.x, half.y - band});
    return 4;
  }
  piece(-half, half);
  return 1;
}

// Searches from the last painted quad backwards and returns the index of the first that fills the
// whole canvas, or -1 when none does or the list is empty.
std::ptrdiff_t UiPass::lastBackdrop(const UiDrawList& list) {
  for (std::size_t i = list.quads.size(); i-- > 0;) {
    const UiQuad& q = list.quads[i];
    const bool plain = q.fill == UiFill::Solid || (q.fill == UiFill::RoundedRect && q.radius <= 0.0f && q.outline <= 0.0f);
    const bool covers = q.rect.x <= 0.0f && q.rect.y <= 0.0f && q.rect.right() >= list.canvasSize.x &&
                        q.rect.top() >= list.canvasSize.y;
    const bool whole = !q.clipped || (q.clip.x <= 0.0f && q.clip.y <= 0.0f && q.clip.right() >= list.canvasSize.x &&
                                      q.clip.top() >= list.canvasSize.y);
    // Rotated quads are refused because the rect test above ignores rotation. Any alpha above 0
    // passes, so a found quad may still let what lies under it show through.
    if (plain && covers && whole && q.rotation == 0.0f && q.color.a > 0.0f) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Draws the quads in [first, end); an end past the list is cut to its size. Blending is off and
// depth writes are on again afterwards, while depth testing and culling stay off.
void UiPass::draw(const PassContext& ctx, const UiDrawList& list, const TexturePool& textures, std::size_t first,
                  std::size_t end) {
  end = std::min(end, list.quads.size());
  if (first >= end || list.canvasSize.x <= 0.0f || list.canvasSize.y <= 0.0f) return;
  // Canvases keep the screen's shape, so one scale serves both axes.
  pixelsPerUnit_ = 0.5f * (static_cast<float>(ctx.width) / list.canvasSize.x +
                           static_cast<float>(ctx.height) / list.canvasSize.y);
  vertices_.clear();
  runs_.clear();
  int quads = 0;
  for (std::size_t i = first; i < end; ++i) {
    const UiQuad& q = list.quads[i];
    const bool ink = inked(q);
    // Empty rects must go before appendQuad(), which divides by width and height. A glyph with a
    // transparent letter is kept when its ring or shadow still shows.
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f || (q.color.a <= 0.0f && !ink)) continue;
    int fill = kShapeFill;
    // Stays 0 for shapes and glyphs, so a difference of image never splits their runs.
    GLuint image = 0;
    switch (q.fill) {
      case UiFill::Glyph: fill = kGlyphFill; break;
      case UiFill::Solid:
      case UiFill::RoundedRect:
      case UiFill::Circle: fill = kShapeFill; break;
      case UiFill::Texture: {
        const GpuTexture* t = textures.get(q.texture);
        if (!t) continue;  // a destroyed image draws nothing
        fill = kImageFill;
        image = t->id;
        break;
      }
    }
    const int pieces = appendQuad(q, fill);
    // A change of fill or of image starts a new call.
    if (runs_.empty() || runs_.back().fill != fill || runs_.back().image != image) {
      // Runs count emitted quads, not list entries: a solid, a ring cut in four and a glyph give a
      // shape run of 5 from 0 and a glyph run of 1 from 5. Only neighbours are joined, since
      // reordering would change what covers what.
      runs_.push_back({quads, 0, fill, image});
    }
    runs_.back().quadCount += pieces;
    quads += pieces;
  }
  if (quads == 0) return;
  ctx.stats->uiQuads += quads;

  glBindVertexArray(vao_);
  ensureIndices(static_cast<std::size_t>(quads));
  // ensureIndices() leaves no vertex array bound after growing, so vao_ is bound again for the
  // draw.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_ ? fontTexture_ : blankTexture_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up properly: half-transparent
  // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Matches no fill, so the first run selects its program and sets the uniforms.
  int bound = -1;
  for (const Run& run : runs_) {
    if (run.fill != bound) {
      bound = run.fill;
      programs_[bound].program.use();
      glUniform2f(programs_[bound].uCanvasSize, list.canvasSize.x, list.canvasSize.y);
      glUniform1f(programs_[bound].uPixelsPerUnit, pixelsPerUnit_);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, run.image ? run.image : blankTexture_);
    // The offset is in bytes: a run starting at quad 5 begins at index 30, byte 120.
    glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += run.quadCount * 2;
  }
  // Unit 1 was left active by the loop; going back to unit 0 keeps later texture binds that name
  // no unit off the image slot.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace eng
