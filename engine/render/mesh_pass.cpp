/*
 * Draws a frame's meshes in two passes, opaque then blended, and builds the GPU buffers they are
 * drawn from. Each pass collects its visible items into one shared list, sorts it, cuts it into
 * runs of the same mesh and culling state, and hands each run to the merged or the instanced path,
 * which share a fragment shader and most of the vertex shader. Filling a mesh sets the bounds,
 * stamp and CPU copy that culling and merging rely on later, so every change of its data has to go
 * through the fill step.
 */
#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

namespace eng {

namespace {

// The merged meshes' variant (MERGED_ITEMS defined to the table's size)
// reads each vertex's model matrix and material from the item table; the
// instanced one from per-instance attributes.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
#ifdef MERGED_ITEMS
layout(location = 3) in uint aItem;
layout(std140) uniform MergedItems { vec4 uItems[MERGED_ITEMS * 5]; };
#else
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFogRange;  // start, end, on (0 or 1)
out vec3 vFront;
out vec3 vBack;
out float vAlpha;
vec3 lit(vec3 rgb, vec3 n) {
  float diffuse = max(dot(n, uToLight), 0.0);
  return rgb * (mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * diffuse);
}
void main() {
#ifdef MERGED_ITEMS
  int e = int(aItem) * 5;
  mat4 model = transpose(mat4(uItems[e], uItems[e + 1], uItems[e + 2], vec4(0.0, 0.0, 0.0, 1.0)));
  vec4 itemColor = uItems[e + 3], emission = uItems[e + 4];
#else
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 itemColor = iColor, emission = iEmission;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  // Cofactor matrix: the normal matrix up to scale, without an inverse; the
  // determinant's sign keeps normals outward under mirroring.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float side = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * aNormal * side);
  vec4 color = aColor * itemColor;
  // Lit per vertex, for both faces: the picture has no highlights, so this
  // matches lighting per pixel, and a pixel only picks its face's colour.
  vec3 front = color.rgb, back = color.rgb;
  if (emission.w < 0.5) {
    front = lit(color.rgb, n);
    back = lit(color.rgb, -n);
  }
  float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0) * uFogRange.z;
  vFront = mix(front + emission.rgb, uFogColor, fog);
  vBack = mix(back + emission.rgb, uFogColor, fog);
  vAlpha = color.a;
  gl_Position = uViewProjection * world;
}
)";

// Picks the colour by gl_FrontFacing, so the front-face setting has to match each draw's winding;
// a mirrored batch drawn with the wrong one would show its back-face lighting.
const char* kFragment = R"(
in vec3 vFront;
in vec3 vBack;
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(gl_FrontFacing ? vFront : vBack, vAlpha); }
)";

void packVertices(const MeshData& data, std::vector<GpuVertex>& out) {
  out.resize(data.vertices.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Vertex& v = data.vertices[i];
    GpuVertex& g = out[i];
    for (int k = 0; k < 3; ++k) {
      g.position[k] = v.position[k];
      g.normal[k] = v.normal[k];
    }
    for (int k = 0; k < 4; ++k) {
      // Clamps before scaling, so a component above 1 is stored as 1 instead of wrapping in the
      // byte. 0.5 gives 127.5, rounds to 128, and the shader reads it back as about 0.502.
      g.color[k] = static_cast<std::uint8_t>(std::lround(clamp01(v.color[k]) * 255.0f));
    }
  }
}

// The define has to come before the shader text, which tests it and sizes the table array with it.
// An entry is five vec4, 80 bytes, so 16384 / 80 gives 204 items and an array of 1020 vec4.
std::string mergedVertexSource() {
  return "#define MERGED_ITEMS " + std::to_string(MergedMeshes::kMaxItems) + "\n" + kVertex;
}

}  // namespace

MeshPass::Program::Program(const char* name, const char* vertexSource) : gl(name, vertexSource, kFragment) {
  uViewProjection = gl.uniform("uViewProjection");
  uCameraPosition = gl.uniform("uCameraPosition");
  uToLight = gl.uniform("uToLight");
  uLightColor = gl.uniform("uLightColor");
  uAmbientSky = gl.uniform("uAmbientSky");
  uAmbientGround = gl.uniform("uAmbientGround");
  uFogColor = gl.uniform("uFogColor");
  uFogRange = gl.uniform("uFogRange");
}

void MeshPass::Program::use(const PassContext& ctx) const {
  const Frame& f = *ctx.frame;
  const Environment& env = f.environment;
  gl.use();
  glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, &ctx.viewProjection[0][0]);
  glUniform3fv(uCameraPosition, 1, &f.camera.position[0]);
  // A zero direction cannot be normalised without dividing by zero, so it falls back to light
  // shining straight down, which makes the vector to the light (0, 1, 0).
  const vec3 dir = glm::length(env.lightDirection) > 0.0f ? glm::normalize(env.lightDirection) : vec3(0, -1, 0);
  const vec3 toLight = -dir;
  const vec3 light = env.lightColor * env.lightIntensity;
  glUniform3fv(uToLight, 1, &toLight[0]);
  glUniform3fv(uLightColor, 1, &light[0]);
  glUniform3fv(uAmbientSky, 1, &env.ambientSky[0]);
  glUniform3fv(uAmbientGround, 1, &env.ambientGround[0]);
  glUniform3fv(uFogColor, 1, &env.fogColor[0]);
  // The third component multiplies the shader's fog factor, so 0 turns fog off whatever the start
  // and end are.
  glUniform3f(uFogRange, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
}

MeshPass::MeshPass() : program_("mesh", kVertex), mergedProgram_("merged mesh", mergedVertexSource().c_str()) {
  const GLuint id = mergedProgram_.gl.id();
  // GLSL ES 3.00 cannot state a block's binding in the shader, so it is tied here, once, to the
  // point where MergedMeshes::draw binds its table.
  glUniformBlockBinding(id, glGetUniformBlockIndex(id, MergedMeshes::kTableBlock), MergedMeshes::kTableBinding);
}

GpuMesh MeshPass::upload(const MeshData& data) {
  GpuMesh mesh;
  createBuffers(mesh);
  fillBuffers(mesh, data);
  uploadStandIn(mesh, data);
  return mesh;
}

void MeshPass::uploadCopy(GpuMesh& mesh, const MeshData& data) {
  createBuffers(mesh);
  fillBuffers(mesh, data);
}

void MeshPass::uploadStandIn(GpuMesh& mesh, const MeshData& data) {
  if (!data.standIn) return;
  mesh.coarse = std::make_unique<GpuMesh>(upload(*data.standIn));
  mesh.coarseCell = data.standInCell;
}

void MeshPass::createBuffers(GpuMesh& mesh) {
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  // Has to follow the three pointers above: attach() binds the instance buffer as the array
  // buffer, and an attribute takes whichever buffer is bound when its pointer is set.
  instancing_.attach();
  glBindVertexArray(0);
}

// Small meshes keep their packed vertices and indices for merging; the
// others are packed into scratch on their way to the GPU.
void MeshPass::fillBuffers(GpuMesh& mesh, const MeshData& data) {
  // A mesh of 4096 vertices is still kept, one of 4097 goes through the scratch. Empty
  // mesh.vertices is how MergedMeshes::takes() knows a mesh cannot be merged.
  const bool keep = data.vertices.size() <= MergedMeshes::kMaxVertices;
  std::vector<GpuVertex>& vertices = keep ? mesh.vertices : packed_;
  packVertices(data, vertices);
  mesh.indices.clear();
  if (keep) {
    mesh.indices.assign(data.indices.begin(), data.indices.end());
  } else {
    // A mesh that grew past the limit in an update still has its old vertices; left here, they
    // would be merged and drawn in place of the new ones.
    mesh.vertices.clear();
  }
  // The index buffer binding belongs to the bound vertex array, so the mesh's own must be bound
  // before it.
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  static std::uint64_t fills = 0;
  // A new number at every fill, so merged blocks made from the old contents no longer fit this
  // mesh and its vertices are copied anew.
  mesh.stamp = ++fills;
  const Bounds b = data.bounds();
  mesh.boundsCenter = b.center();
  mesh.boundsRadius = 0.0f;
  // The sphere is centred on the box but reaches only to the farthest vertex, so it can be tighter
  // than one round the box's corners.
  for (const Vertex& v : data.vertices) {
    mesh.boundsRadius = std::max(mesh.boundsRadius, glm::distance(v.position, mesh.boundsCenter));
  }
}

// A mesh that changes is drawn in full from then on (unless it brings its
// own stand-in): simplifying it at every change would cost more than
// drawing it.
void MeshPass::update(GpuMesh& mesh, const MeshData& data) {
  if (mesh.coarse) release(*mesh.coarse);
  mesh.coarse.reset();
  fillBuffers(mesh, data);
  uploadStandIn(mesh, data);
}

void MeshPass::release(GpuMesh& mesh) {
  // Coarse copies go first, because the reset below drops the pointer through which their GL names
  // are reached.
  if (mesh.coarse) release(*mesh.coarse);
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  mesh = {};
}

// Turns the (already ordered) visible list into runs of equal (mesh,
// culling) state; with `merge`, short runs of small meshes are merged.
void MeshPass::splitRuns(bool merge) {
  instancing_.clear();
  merged_.clear();
  // Colour and emission are not compared, since they travel per item. Only neighbours join, so the
  // sort order decides how long runs get.
  auto sameRun = [](const VisibleMesh& a, const VisibleMesh& b) {
    return a.mesh == b.mesh && a.item->material.doubleSided == b.item->material.doubleSided &&
           a.mirrored == b.mirrored;
  };
  for (std::size_t i = 0; i < visible_.size();) {
    std::size_t end = i + 1;
    while (end < visible_.size() && sameRun(visible_[i], visible_[end])) ++end;
    const std::span<const VisibleMesh> run(visible_.data() + i, end - i);
    // Three copies of a small mesh merge, five are instanced. So are three when the table already
    // has 202 of its 204 items.
    if (merge && merged_.takes(run)) {
      merged_.add(run);
    } else {
      instancing_.add(run);
    }
    i = end;
  }
  // Refreshing with the empty list of a pass that does not merge would drop the block assignments,
  // and the next opaque pass would have to rebuild its index list.
  if (merge) merged_.refresh();
}

void MeshPass::submit(const PassContext& ctx) {
  // Merged meshes first: they hold the runner and the track under her, the
  // nearest things in most frames. Only a pass that merged has merged items
  // this frame; the merged buffer itself is kept for the next frame's opaque
  // pass.
  if (!merged_.empty()) {
    mergedProgram_.use(ctx);
    merged_.draw(ctx);
  }
  if (!instancing_.empty()) {
    program_.use(ctx);
    instancing_.draw(ctx);
  }
}

void MeshPass::drawOpaque(const PassContext& ctx, const MeshPool& meshes) {
  collectVisible(ctx, meshes, false, visible_);
  // Culling state and mesh come first so that equal items lie side by side. Depth comes last,
  // which puts a run's nearest item at its front, where MeshInstancing::add reads the batch's
  // depth.
  std::sort(visible_.begin(), visible_.end(), [](const VisibleMesh& a, const VisibleMesh& b) {
    const bool da = a.item->material.doubleSided, db = b.item->material.doubleSided;
    if (da != db) return db;
    if (a.mirrored != b.mirrored) return b.mirrored;
    if (a.meshIndex != b.meshIndex) return a.meshIndex < b.meshIndex;
    return a.depth < b.depth;
  });
  splitRuns(true);
  // Reorders whole batches only; each finds its instances by its first index, so the instances
  // stay where they are.
  instancing_.sortNearestFirst();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  submit(ctx);
}

void MeshPass::drawTransparent(const PassContext& ctx, const MeshPool& meshes) {
  collectVisible(ctx, meshes, true, visible_);
  // Equal depths keep list order (items live in one vector, so by address).
  std::sort(visible_.begin(), visible_.end(), [](const VisibleMesh& a, const VisibleMesh& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
  });
  // Neither merged nor sorted nearest first, as both would break the back-to-front order. Items of
  // meshes A, B, A stay three draws.
  splitRuns(false);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot cut away
  // others drawn after them.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque picture stays opaque: 0.35 over 1 gives 0.35
  // + 0.65 = 1, where GL_SRC_ALPHA would give about 0.77.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  submit(ctx);
  // Depth clears obey this mask too, so leaving it off would make a later clear of the depth
  // buffer do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
