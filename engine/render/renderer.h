// Renderer: owns the GPU resources and draws Frames (engine/render/frame.h).
//
// Needs a current OpenGL ES 3.0 / WebGL2 context for its whole life (native
// window, eng::OffscreenContext, or the browser's canvas); create it after
// the context and destroy it before. Meshes, textures and render targets are
// created here and named by typed handles (handles.h); everything still
// alive is freed with the renderer. A stale handle is refused (Id-taking
// calls return false or an empty value) and a draw item with a stale mesh is
// skipped, so destroying a mesh mid-game never crashes a frame.
//
// A frame is drawn in this order: opaque meshes (instanced by mesh), the sky
// gradient where they left gaps, blob shadows, transparent meshes (back to
// front), particles, then each UI overlay in order. lastFrameStats() counts
// what it cost.
//
//     eng::Renderer renderer;
//     renderer.setFont(*font);
//     eng::MeshId box = renderer.createMesh(eng::boxMesh());
//     eng::RenderTargetId shot = renderer.createRenderTarget({.width = 540, .height = 960});
//     renderer.render(frame, shot);
//     eng::writePng("/tmp/shot.png", renderer.readPixels(shot));
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/handles.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"

namespace eng {

struct PassContext;

class Font;

struct RenderTargetDesc {
  int width = 0;
  int height = 0;
  bool depthTexture = false;  // keep depth as a sampleable texture (depthTexture())
  int samples = 0;            // multisampling for smooth edges (e.g. 4); capped by the driver
};

class Renderer {
 public:
  // Compiles the shaders; throws std::runtime_error when the context cannot
  // run them (no context current, or not GLES 3).
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Meshes. Invalid mesh data throws std::invalid_argument with the reason.
  // Big meshes also get coarse copies for where they show small; frames
  // after the first (the one the player waits for) make them a few at a
  // time, without allocating, or finishCoarseCopies() all at once (for a
  // single picture, which has no later frames to spread them over).
  MeshId createMesh(const MeshData& data);
  bool updateMesh(MeshId mesh, const MeshData& data);
  bool destroyMesh(MeshId mesh);
  bool isValid(MeshId mesh) const;
  void finishCoarseCopies();
  // Meshes still waiting for their coarse copies.
  std::size_t coarseCopiesWaiting() const;

  // RGBA textures from an image (rows top to bottom), e.g. for UI images.
  TextureId createTexture(const PixelImage& image);
  bool destroyTexture(TextureId texture);

  // Colour (RGBA8) + depth. Sizes must be 1..8192; otherwise std::invalid_argument.
  RenderTargetId createRenderTarget(const RenderTargetDesc& desc);
  bool resizeRenderTarget(RenderTargetId target, int width, int height);
  bool destroyRenderTarget(RenderTargetId target);
  glm::ivec2 renderTargetSize(RenderTargetId target) const;  // (0, 0) when stale
  // The target's colour as a texture a UI quad can show (its rows bottom to top, so uv 0..1 is upright).
  TextureId colorTexture(RenderTargetId target) const;
  // Null unless the target was created with depthTexture.
  TextureId depthTexture(RenderTargetId target) const;

  // Uploads the font's glyph atlas; Glyph quads sample it from now on.
  void setFont(const Font& font);

  // The renders between beginFrame() and endFrame() are one frame of the
  // game (say a camera's render target, then the screen): its share of the
  // coarse copies is made once, at beginFrame(). A render outside them is a
  // frame of its own.
  void beginFrame();
  void endFrame();

  // Draws `frame` into the target (std::invalid_argument when stale) or into
  // the default framebuffer of the given size (the window).
  void render(const Frame& frame, RenderTargetId target);
  void renderToScreen(const Frame& frame, int width, int height);

  // While kept, the 3D scene of the next frame drawn to the screen is kept
  // as a picture, and the screen's frames after it draw that picture under
  // their own overlays instead of the scene (again when the size changes):
  // for a screen that stands still behind an overlay. Let go, frames draw
  // the scene again. Renders into targets always draw the scene.
  void keepScene(bool keep);
  bool sceneKept() const;

  // The target's pixels, rows top to bottom; empty when stale.
  PixelImage readPixels(RenderTargetId target) const;

  const FrameStats& lastFrameStats() const { return stats_; }

 private:
  struct Impl;
  // `mayKeep`: the screen's own frames use a kept scene; pictures drawn into
  // targets (screenshots) draw it in full.
  void renderInto(const Frame& frame, unsigned framebuffer, int width, int height, bool mayKeep = false);
  void drawScene(const PassContext& ctx);
  void drawKept(const PassContext& ctx, unsigned framebuffer);
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace eng
