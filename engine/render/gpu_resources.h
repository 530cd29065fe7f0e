// GPU-side records behind the renderer's handles, and the per-pass view of
// a frame. Internal to engine/render.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handles.h"
#include "engine/core/math.h"
#include "engine/render/frame.h"

namespace eng {

// Vertex layout of every mesh: position, normal, RGBA8 colour.
struct GpuVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
};

struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  vec3 boundsCenter{0.0f};  // bounding sphere in mesh space, for culling
  float boundsRadius = 0.0f;
  // Small meshes keep a CPU copy too, so the few copies of them a frame
  // draws can be merged with others into one call (MeshPass).
  std::vector<GpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Changes whenever the buffers are filled, and no two fills share one:
  // merged copies made from an older fill know they are stale.
  std::uint64_t stamp = 0;
  // A simplified copy for where the mesh shows small (null when simplifying
  // saves too little; it may have a coarser copy of its own), and the side
  // of its cells in mesh units: it looks the same while a cell is under a
  // pixel.
  std::unique_ptr<GpuMesh> coarse;
  float coarseCell = 0.0f;
};

struct GpuTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool ownedByTarget = false;  // a render target's attachment: freed with the target
};

struct GpuRenderTarget {
  GLuint framebuffer = 0;  // the resolved picture: colour texture + depth
  GLuint depthBuffer = 0;  // renderbuffer when there is no depth texture
  // With multisampling the frame is drawn here and resolved into `framebuffer`.
  GLuint msaaFramebuffer = 0, msaaColor = 0, msaaDepth = 0;
  int samples = 0;
  TextureId color;
  TextureId depth;         // only with RenderTargetDesc::depthTexture
  int width = 0, height = 0;
};

// What each pass needs to know about the frame being drawn.
struct PassContext {
  const Frame* frame = nullptr;
  mat4 view{1.0f};
  mat4 projection{1.0f};
  mat4 viewProjection{1.0f};
  int width = 0, height = 0;
  float aspect = 1.0f;
  FrameStats* stats = nullptr;
};

}  // namespace eng
