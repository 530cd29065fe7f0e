/*
 * Draws a Frame to the screen or into a render target, and owns the meshes, textures and targets
 * that callers name by id. The pools in Impl map those ids to GL objects, and a stale id gives
 * false, an empty value or, in render(), an exception. Both render calls end in renderInto, which
 * fills a PassContext, resets the GL state a clear depends on, clears, and runs the passes in a
 * fixed order before the overlays. With keepScene on, the screen path copies kept pictures and
 * redraws only what changed. Everything here needs the GL context current, the destructor
 * included.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/kept_scene.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/particle_pass.h"
#include "engine/render/resource_pool.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/font.h"

namespace eng {

namespace {

constexpr int kMaxTargetSize = 8192;

// glGetString returns null when no context is current, so this fails early with a clear message,
// before the passes try to create GL objects.
void checkContext() {
  if (glGetString(GL_VERSION) == nullptr) {
    throw std::runtime_error("renderer: no OpenGL ES 3 context is current");
  }
}

// Leaves the new texture bound: callers rely on that for the setFilter and glTexImage2D calls that
// follow. The filter still has to be set, because GL's default minifying filter wants mipmaps and
// a texture without them would not be complete.
GLuint newTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Acts on whichever texture is bound to GL_TEXTURE_2D, so call it right after newTexture or a
// bind.
void setFilter(GLenum filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
}

// Both ends are allowed: 1 and 8192 pass, 0 and 8193 throw. The lower bound also keeps
// renderInto's aspect ratio from dividing by zero.
void checkTargetSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxTargetSize || height > kMaxTargetSize) {
    throw std::invalid_argument("render target size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1.." + std::to_string(kMaxTargetSize));
  }
}

}  // namespace

struct Renderer::Impl {
  MeshPass meshPass;
  SkyPass skyPass;
  ShadowPass shadowPass;
  ParticlePass particlePass;
  UiPass uiPass;
  KeptScene kept;       // the scene, and the overlays under their last dimmer
  KeptScene keptFrame;  // all of it, while the overlays above stand still too
  // The sum drawKept computed for its previous frame; an equal sum now means that nothing in the
  // picture's key or the overlays above it changed.
  std::uint64_t lastAbove = 0;
  bool keep = false;
  MeshPool meshes;
  TexturePool textures;
  ResourcePool<GpuRenderTarget, RenderTargetId> targets;
  // 0 until the first setFont, which creates it; later fonts refill the same texture.
  GLuint fontTexture = 0;
  // Coarse copies wait for the second frame: the first one is what the player
  // waits for at start-up, and it draws well enough with the full meshes.
  bool beganAFrame = false;
  bool inFrame = false;  // between beginFrame and endFrame

  // Allocates (or reallocates) a target's storage at its current size.
  void allocate(GpuRenderTarget& t) {
    // The GL names stay the same and only their storage is replaced, so the TextureIds handed out
    // for this target remain valid across a resize. The color texture must already be in the pool.
    glBindTexture(GL_TEXTURE_2D, textures.get(t.color)->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.get(t.color)->id, 0);
    // Depth goes into a texture when the target was made with one, so that it can be sampled
    // later, and otherwise into the renderbuffer, which can't be.
    if (GpuTexture* depth = textures.get(t.depth)) {
      glBindTexture(GL_TEXTURE_2D, depth->id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, t.width, t.height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->id, 0);
      depth->width = t.width;
      depth->height = t.height;
    } else {
      glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
    }
    textures.get(t.color)->width = t.width;
    textures.get(t.color)->height = t.height;
    // The check reads whichever framebuffer is bound, so it has to come before the multisampled
    // one is bound below.
    checkComplete(t);
    // A multisampled target has a second framebuffer that is drawn into; render() then resolves it
    // into the first. Its formats, RGBA8 and 24-bit depth, match the first one's because a
    // multisample resolve needs equal formats.
    if (t.samples > 1) {
      glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, t.width, t.height);
      glBindRenderbuffer(GL_RENDERBUFFER, t.msaaDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT24, t.width, t.height);
      glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFramebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msaaDepth);
      checkComplete(t);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Checks the framebuffer bound now; `t` only supplies the size for the message. It unbinds
  // before throwing so that a broken framebuffer is not left as the draw target.
  static void checkComplete(const GpuRenderTarget& t) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      throw std::runtime_error("render target " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                               " is incomplete (status " + std::to_string(status) + ")");
    }
  }

  // Works on a partly built target too, since createRenderTarget calls it when allocate throws.
  // The textures leave the pool as well, so their ids go stale. The depth renderbuffer is deleted
  // even when a depth texture was used, because its name is generated for every target.
  void freeTarget(GpuRenderTarget& t) {
    GpuTexture tex;
    if (textures.remove(t.color, tex)) glDeleteTextures(1, &tex.id);
    if (textures.remove(t.depth, tex)) glDeleteTextures(1, &tex.id);
    glDeleteRenderbuffers(1, &t.depthBuffer);
    glDeleteFramebuffers(1, &t.framebuffer);
    if (t.samples > 1) {
      glDeleteRenderbuffers(1, &t.msaaColor);
      glDeleteRenderbuffers(1, &t.msaaDepth);
      glDeleteFramebuffers(1, &t.msaaFramebuffer);
    }
  }
};

Renderer::Renderer() {
  checkContext();
  impl_ = std::make_unique<Impl>();
}

Renderer::~Renderer() {
  impl_->meshes.forEach([](GpuMesh& m) { MeshPass::release(m); });
  // Targets go before textures: freeTarget takes their textures out of the pool, so the next loop
  // meets only the textures that belong to no target and no name is deleted twice.
  impl_->targets.forEach([this](GpuRenderTarget& t) { impl_->freeTarget(t); });
  impl_->textures.forEach([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteTextures(1, &impl_->fontTexture);
}

MeshId Renderer::createMesh(const MeshData& data) {
  std::string error;
  if (!data.validate(&error)) throw std::invalid_argument("createMesh: " + error);
  // The upload comes first because the coarse queue is keyed by the id that the pool gives the
  // uploaded mesh.
  const MeshId id = impl_->meshes.add(impl_->meshPass.upload(data));
  impl_->meshPass.queueCoarse(id, data);
  return id;
}

bool Renderer::updateMesh(MeshId mesh, const MeshData& data) {
  GpuMesh* m = impl_->meshes.get(mesh);
  // A stale id returns false before the data is looked at, so bad data throws only for a live
  // mesh.
  if (!m) return false;
  std::string error;
  if (!data.validate(&error)) throw std::invalid_argument("updateMesh: " + error);
  // Coarse copies still waiting were queued from the old data, so they are dropped before the new
  // shape goes in. Unlike createMesh, nothing is queued again here.
  impl_->meshPass.forgetCoarse(mesh);
  impl_->meshPass.update(*m, data);
  return true;
}

bool Renderer::destroyMesh(MeshId mesh) {
  GpuMesh m;
  // remove copies the record out into `m`, so the id is already dead when the GL objects are
  // released.
  if (!impl_->meshes.remove(mesh, m)) return false;
  impl_->meshPass.forgetCoarse(mesh);
  MeshPass::release(m);
  return true;
}

void Renderer::finishCoarseCopies() { impl_->meshPass.makeCoarse(impl_->meshes, /*all=*/true); }

std::size_t Renderer::coarseCopiesWaiting() const { return impl_->meshPass.coarseWaiting(); }

bool Renderer::isValid(MeshId mesh) const { return impl_->meshes.get(mesh) != nullptr; }

TextureId Renderer::createTexture(const PixelImage& image) {
  // The first factor is widened to size_t so that the product isn't computed in int. Four bytes
  // per pixel: a 2x3 image must hold exactly 24.
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::invalid_argument("createTexture: the image is empty or its pixel count does not match its size");
  }
  GpuTexture t{newTexture(), image.width, image.height, false};
  setFilter(GL_LINEAR);
  // GL's first row is the bottom one; flip so uv (0, 0) is the picture's bottom-left.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> flipped(image.pixels.size());
  // Row y lands in row height - 1 - y: in an image 4 high, row 0 goes to 3 and row 1 to 2.
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  return impl_->textures.add(t);
}

bool Renderer::destroyTexture(TextureId texture) {
  const GpuTexture* t = impl_->textures.get(texture);
  if (!t || t->ownedByTarget) return false;  // a target's textures go with the target
  // `t` points into the pool, so the record is copied out by remove and the GL name deleted from
  // that copy.
  GpuTexture removed;
  impl_->textures.remove(texture, removed);
  glDeleteTextures(1, &removed.id);
  return true;
}

RenderTargetId Renderer::createRenderTarget(const RenderTargetDesc& desc) {
  checkTargetSize(desc.width, desc.height);
  GpuRenderTarget t;
  t.width = desc.width;
  t.height = desc.height;
  glGenFramebuffers(1, &t.framebuffer);
  glGenRenderbuffers(1, &t.depthBuffer);
  if (desc.samples > 1) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver has is not an error: 8 on a driver with a maximum of
    // 4 gives 4. The multisampled objects are made from this clamped count, and freeTarget tests
    // the same field.
    t.samples = std::min(desc.samples, static_cast<int>(maxSamples));
  }
  if (t.samples > 1) {
    glGenFramebuffers(1, &t.msaaFramebuffer);
    glGenRenderbuffers(1, &t.msaaColor);
    glGenRenderbuffers(1, &t.msaaDepth);
  }
  // Added with size 0x0, which allocate fills in, and marked as owned by the target so that
  // destroyTexture refuses it.
  t.color = impl_->textures.add({newTexture(), 0, 0, true});
  setFilter(GL_LINEAR);
  if (desc.depthTexture) {
    t.depth = impl_->textures.add({newTexture(), 0, 0, true});
    // Depth textures can't be filtered linearly in OpenGL ES 3; with GL_LINEAR, plain sampling
    // would find the texture incomplete.
    setFilter(GL_NEAREST);
  }
  try {
    impl_->allocate(t);
  } catch (...) {
    // The target is not in the pool yet, so nothing else would free its GL objects or its pooled
    // textures.
    impl_->freeTarget(t);
    throw;
  }
  return impl_->targets.add(t);
}

bool Renderer::resizeRenderTarget(RenderTargetId target, int width, int height) {
  GpuRenderTarget* t = impl_->targets.get(target);
  if (!t) return false;
  checkTargetSize(width, height);
  // An unchanged size keeps the storage and its pixels; any other size reallocates, and the old
  // contents are gone.
  if (t->width == width && t->height == height) return true;
  t->width = width;
  t->height = height;
  impl_->allocate(*t);
  return true;
}

bool Renderer::destroyRenderTarget(RenderTargetId target) {
  GpuRenderTarget t;
  if (!impl_->targets.remove(target, t)) return false;
  impl_->freeTarget(t);
  return true;
}

glm::ivec2 Renderer::renderTargetSize(RenderTargetId target) const {
  const GpuRenderTarget* t = impl_->targets.get(target);
  return t ? glm::ivec2(t->width, t->height) : glm::ivec2(0);
}

TextureId Renderer::colorTexture(RenderTargetId target) const {
  const GpuRenderTarget* t = impl_->targets.get(target);
  return t ? t->color : TextureId{};
}

// Gives an empty id for a stale target, and also for one that was created without
// desc.depthTexture.
TextureId Renderer::depthTexture(RenderTargetId target) const {
  const GpuRenderTarget* t = impl_->targets.get(target);
  return t ? t->depth : TextureId{};
}

void Renderer::setFont(const Font& font) {
  const FontAtlas& atlas = font.atlas();
  if (!impl_->fontTexture) impl_->fontTexture = newTexture();
  glBindTexture(GL_TEXTURE_2D, impl_->fontTexture);
  setFilter(GL_LINEAR);
  // The atlas has one byte per pixel and its rows are tightly packed. With the default alignment
  // of 4, a width of 510 would be read as 512 bytes a row and the glyphs would come out slanted.
  // The default is put back because the RGBA uploads elsewhere count on nothing else.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  impl_->uiPass.setFontTexture(impl_->fontTexture, atlas.width);
}

// Calling this once around several render calls makes them one frame, so the coarse copies get one
// batch of work rather than one per call.
void Renderer::beginFrame() {
  if (impl_->beganAFrame) impl_->meshPass.makeCoarse(impl_->meshes, /*all=*/false);
  impl_->beganAFrame = true;
  impl_->inFrame = true;
}

void Renderer::endFrame() { impl_->inFrame = false; }

void Renderer::render(const Frame& frame, RenderTargetId target) {
  const GpuRenderTarget* t = impl_->targets.get(target);
  if (!t) throw std::invalid_argument("render: the render target was destroyed or never created");
  // Without multisampling the target's own framebuffer is drawn into directly, and there is
  // nothing to resolve.
  if (t->samples <= 1) {
    renderInto(frame, t->framebuffer, t->width, t->height);
    return;
  }
  renderInto(frame, t->msaaFramebuffer, t->width, t->height);
  // Resolve the samples into the target's textures.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t->msaaFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->framebuffer);
  // Depth is resolved only when it has a texture somebody can read. Both rectangles are the same
  // size, as a multisample resolve requires, and a depth blit allows only GL_NEAREST.
  const GLbitfield what = GL_COLOR_BUFFER_BIT | (t->depth ? GL_DEPTH_BUFFER_BIT : 0);
  glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, what, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::renderToScreen(const Frame& frame, int width, int height) {
  if (width < 1 || height < 1) return;  // minimised window: nothing to draw into
  renderInto(frame, 0, width, height, /*mayKeep=*/true);
}

// The order matters. Opaque meshes lay down colour and depth first; the blended passes come last
// so that they mix with what is behind them. Transparent meshes and particles are each sorted
// among themselves, not against each other, so particles are drawn after every transparent mesh.
void Renderer::drawScene(const PassContext& ctx) {
  impl_->meshPass.drawOpaque(ctx, impl_->meshes);
  impl_->skyPass.draw(ctx);
  impl_->shadowPass.draw(ctx);
  impl_->meshPass.drawTransparent(ctx, impl_->meshes);
  impl_->particlePass.draw(ctx);
}

namespace {

// FNV-1a over the fields of quads [first, end), not over their padding.
std::uint64_t quadsSum(const UiDrawList& list, std::size_t first, std::size_t end) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (std::size_t i = first; i < end; ++i) {
    const UiQuad& q = list.quads[i];
    const float numbers[] = {q.rect.x,          q.rect.y,          q.rect.width,      q.rect.height,
                             q.color.r,         q.color.g,         q.color.b,         q.color.a,
                             q.uv.x,            q.uv.y,            q.uv.z,            q.uv.w,
                             q.radius,          q.outline,         q.outlineColor.r,  q.outlineColor.g,
                             q.outlineColor.b,  q.outlineColor.a,  q.shadowColor.r,   q.shadowColor.g,
                             q.shadowColor.b,   q.shadowColor.a,   q.shadowOffset.x,  q.shadowOffset.y,
                             q.rotation,        q.pivot.x,         q.pivot.y,         q.clip.x,
                             q.clip.y,          q.clip.width,      q.clip.height};
    const std::uint32_t tags[] = {static_cast<std::uint32_t>(q.fill), q.texture.index, q.texture.generation,
                                  q.clipped ? 1u : 0u};
    mix(numbers, sizeof numbers);
    mix(tags, sizeof tags);
  }
  // The bounds make the position count: the same dimmer as quad 3 and as quad 4 gives different
  // sums, which is how contentsOf notices quads added below it.
  mix(&first, sizeof first);
  mix(&end, sizeof end);
  return h;
}

// Sums up what a kept picture is made of: how many quads of the overlays
// lie under it and the dimmer itself. What moves under the dimmer stands
// still with the scene; the dimmer fading in or out, or quads coming or
// going, make it again.
std::uint64_t contentsOf(const UiDrawList& list, std::size_t end) { return quadsSum(list, end > 0 ? end - 1 : 0, end); }

}  // namespace

// The scene and, when an overlay dims all of it, the overlays under the last
// dimmer go into the kept picture once; each frame copies it and draws the
// overlays above.
void Renderer::drawKept(const PassContext& ctx, unsigned framebuffer) {
  const Frame& frame = *ctx.frame;
  // The last overlay with a backdrop wins. Say list 0 has 10 quads and list 1 has 8, with its
  // dimmer at index 3: `dimmed` is 1 and `under` is 4, so the picture holds the scene, all of list
  // 0 and quads 0..3 of list 1, and quads 4..7 are drawn above it. With no dimmer both stay 0, and
  // the picture is the scene alone.
  std::size_t dimmed = 0;  // overlay lists wholly under the dimmer
  std::size_t under = 0;   // quads of the next list under it, the dimmer included
  for (std::size_t i = 0; i < frame.overlays.size(); ++i) {
    if (!frame.overlays[i]) continue;
    const std::ptrdiff_t backdrop = UiPass::lastBackdrop(*frame.overlays[i]);
    if (backdrop >= 0) {
      dimmed = i;
      under = static_cast<std::size_t>(backdrop) + 1;
    }
  }
  std::uint64_t contents = 0;
  for (std::size_t i = 0; i <= dimmed && i < frame.overlays.size(); ++i) {
    if (const UiDrawList* list = frame.overlays[i]) contents = contents * 31 + contentsOf(*list, i < dimmed ? list->quads.size() : under);
  }
  KeptScene& kept = impl_->kept;
  // Only the size and the overlay sum are compared. Movement in the scene does not make a new
  // picture.
  if (!kept.holds(ctx.width, ctx.height, contents)) {
    kept.capture(ctx.width, ctx.height);
    // Uses the clear colour renderInto set, so the ground colour that the sky pass leaves out is
    // in the picture too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(ctx);
    for (std::size_t i = 0; i <= dimmed && i < frame.overlays.size(); ++i) {
      if (const UiDrawList* list = frame.overlays[i]) impl_->uiPass.draw(ctx, *list, impl_->textures, 0, i < dimmed ? list->quads.size() : under);
    }
    kept.captured(contents);
    // The capture drew elsewhere, so the caller's framebuffer is bound again before anything is
    // copied to it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  // What lies over the picture: when it stood still since the last frame,
  // the whole frame is kept too, and then one copy is all a frame draws.
  std::uint64_t above = contents;
  for (std::size_t i = dimmed; i < frame.overlays.size(); ++i) {
    if (const UiDrawList* list = frame.overlays[i]) {
      above = above * 31 + quadsSum(*list, i == dimmed ? under : 0, list->quads.size());
    }
  }
  // Keeping the whole frame takes three equal frames to pay off: the first draws its overlays
  // directly, the second finds the sum unchanged and captures, and the third only copies. Overlays
  // that change each frame therefore never cost a capture.
  const bool still = above == impl_->lastAbove;
  impl_->lastAbove = above;
  KeptScene& whole = impl_->keptFrame;
  if (still && whole.holds(ctx.width, ctx.height, above)) {
    whole.draw();
    return;
  }
  if (still) whole.capture(ctx.width, ctx.height);
  // Goes into the whole-frame capture when `still`, and otherwise straight to the caller's
  // framebuffer; the overlays after it follow the same way.
  kept.draw();
  for (std::size_t i = dimmed; i < frame.overlays.size(); ++i) {
    if (const UiDrawList* list = frame.overlays[i]) impl_->uiPass.draw(ctx, *list, impl_->textures, i == dimmed ? under : 0);
  }
  if (still) {
    whole.captured(above);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    whole.draw();
  }
}

// Turning it off releases both pictures; calling it again with the same value does nothing, so it
// can be called every frame.
void Renderer::keepScene(bool keep) {
  if (keep == impl_->keep) return;
  impl_->keep = keep;
  if (!keep) {
    impl_->kept.release();
    impl_->keptFrame.release();
  }
}

bool Renderer::sceneKept() const { return impl_->keep; }

void Renderer::renderInto(const Frame& frame, unsigned framebuffer, int width, int height, bool mayKeep) {
  // The stats start over on each render call, so they describe the latest one only; the passes
  // write to them through ctx.stats.
  stats_ = {};
  PassContext ctx;
  ctx.frame = &frame;
  ctx.width = width;
  ctx.height = height;
  ctx.aspect = static_cast<float>(width) / static_cast<float>(height);
  ctx.view = frame.camera.viewMatrix();
  ctx.projection = frame.camera.projectionMatrix(ctx.aspect);
  ctx.viewProjection = ctx.projection * ctx.view;
  ctx.stats = &stats_;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor test and the colour and depth masks, so whatever an earlier draw
  // left set would clip the clear or stop it from writing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The sky pass leaves what is plain ground colour to the clear.
  const vec3 ground = frame.environment.skyBottom;
  glClearColor(ground.r, ground.g, ground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // A render call outside beginFrame/endFrame counts as a frame of its own. Inside a pair, the
  // caller's endFrame closes the frame and this must not.
  const bool ownFrame = !impl_->inFrame;
  if (ownFrame) beginFrame();
  if (impl_->keep && mayKeep) {
    drawKept(ctx, framebuffer);
  } else {
    drawScene(ctx);
    for (const UiDrawList* list : frame.overlays) {
      if (list) impl_->uiPass.draw(ctx, *list, impl_->textures);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (ownFrame) endFrame();
}

PixelImage Renderer::readPixels(RenderTargetId target) const {
  const GpuRenderTarget* t = impl_->targets.get(target);
  if (!t) return {};
  PixelImage image(t->width, t->height);
  std::vector<std::uint8_t> raw(image.pixels.size());
  // Reads the resolved framebuffer, not the multisampled one, which glReadPixels can't read. Rows
  // are then flipped to top-first, the reverse of createTexture, so an image read back is the
  // right way up.
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const std::size_t row = static_cast<std::size_t>(t->width) * 4;
  for (int y = 0; y < t->height; ++y) {
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                image.pixels.begin() + static_cast<std::ptrdiff_t>((t->height - 1 - y) * row));
  }
  return image;
}

}  // namespace eng
