#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>


namespace eng {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 aEmission;  // merged meshes only; zero otherwise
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
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Cofactor matrix: the normal matrix up to scale, without an inverse; the
  // determinant's sign keeps normals outward under mirroring.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float side = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * aNormal * side);
  vec4 color = aColor * iColor;
  vec4 emission = iEmission + aEmission;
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

const char* kFragment = R"(
in vec3 vFront;
in vec3 vBack;
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(gl_FrontFacing ? vFront : vBack, vAlpha); }
)";

// Meshes up to this many vertices keep a CPU copy for merging; runs of up to
// kMergeCopies copies of them are merged instead of drawn on their own.
constexpr std::size_t kMergeVertices = 4096;
constexpr std::size_t kMergeCopies = 4;

// Meshes of at least kCoarseTriangles get coarser copies with cells of
// 1/kCoarseCells of their bounding radius, each kept when it has at most
// kCoarseShare of the triangles of the one before. The coarsest copy whose
// cells cover less than kCoarsePixels of the picture is drawn, fog counted:
// fog fades the difference too.
constexpr std::size_t kCoarseTriangles = 64;
constexpr float kCoarseCells[MeshPass::kCoarseLevels] = {16.0f, 6.0f};
constexpr float kCoarseShare = 0.7f;
constexpr float kCoarsePixels = 1.0f;
// The copies are made a few meshes a frame, not when a level is built:
// until then the full mesh draws.
constexpr std::size_t kCoarseVerticesPerFrame = 30000;
// Sort keys keep a mesh, then each of its copies, apart.
constexpr std::uint32_t kDrawnLevels = MeshPass::kCoarseLevels + 1;

struct Plane {
  vec3 n;
  float d;
};

void frustumPlanes(const mat4& m, Plane out[6]) {
  auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(vec3(p[i]));
    out[i] = {vec3(p[i]) / len, p[i].w / len};
  }
}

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
      g.color[k] = static_cast<std::uint8_t>(std::lround(clamp01(v.color[k]) * 255.0f));
    }
  }
}

// Fog at `distance` from the eye, 0 (none) to 1 (all fog colour).
float fogAt(const Environment& env, float distance) {
  if (!env.fog) return 0.0f;
  return clamp01((distance - env.fogStart) / std::max(env.fogEnd - env.fogStart, 1e-3f));
}

// The shader reads an unlit material from the emission's w.
vec4 emissionOf(const Material& mat) { return vec4(mat.emission, mat.unlit ? 1.0f : 0.0f); }

}  // namespace

MeshPass::MeshPass() : program_("mesh", kVertex, kFragment) {
  uViewProjection_ = program_.uniform("uViewProjection");
  uCameraPosition_ = program_.uniform("uCameraPosition");
  uToLight_ = program_.uniform("uToLight");
  uLightColor_ = program_.uniform("uLightColor");
  uAmbientSky_ = program_.uniform("uAmbientSky");
  uAmbientGround_ = program_.uniform("uAmbientGround");
  uFogColor_ = program_.uniform("uFogColor");
  uFogRange_ = program_.uniform("uFogRange");
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &mergedVao_);
  glGenBuffers(1, &mergedVertexBuffer_);
  glGenBuffers(1, &mergedIndexBuffer_);
  glBindVertexArray(mergedVao_);
  glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
  const std::pair<GLuint, std::size_t> attributes[] = {{0, offsetof(MergedVertex, position)},
                                                       {1, offsetof(MergedVertex, normal)},
                                                       {2, offsetof(MergedVertex, color)},
                                                       {9, offsetof(MergedVertex, emission)}};
  for (const auto& [location, offset] : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, location == 0 || location == 1 ? 3 : 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
  }
  glBindVertexArray(0);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &mergedVao_);
  glDeleteBuffers(1, &mergedVertexBuffer_);
  glDeleteBuffers(1, &mergedIndexBuffer_);
}

void MeshPass::queueCoarse(MeshId id, const MeshData& data) {
  if (data.standIn || data.triangleCount() < kCoarseTriangles) return;
  PendingCoarse& p = pending_.emplace_back(PendingCoarse{id, data, {}});
  // A copy has at most the vertices of its source and, when it is kept,
  // kCoarseShare of its triangles; only copies small enough to merge keep
  // their vertices on the CPU.
  const std::size_t vertices = data.vertices.size();
  const std::size_t indices = 3 * static_cast<std::size_t>(kCoarseShare * static_cast<float>(data.triangleCount()));
  for (std::unique_ptr<GpuMesh>& copy : p.copies) {
    copy = std::make_unique<GpuMesh>();
    copy->vertices.reserve(std::min(vertices, kMergeVertices));
    copy->indices.reserve(indices);
  }
  simplifier_.reserve(vertices);
  for (MeshData& coarse : coarse_) {
    coarse.vertices.reserve(vertices);
    coarse.indices.reserve(data.indices.size());
  }
  packed_.reserve(vertices);
}

void MeshPass::forgetCoarse(MeshId id) {
  std::erase_if(pending_, [id](const PendingCoarse& p) { return p.id == id; });
}

void MeshPass::makeCoarse(MeshPool& meshes, bool all) {
  std::size_t vertices = 0;
  while (!pending_.empty() && (all || vertices < kCoarseVerticesPerFrame)) {
    PendingCoarse p = std::move(pending_.front());
    pending_.pop_front();
    if (GpuMesh* mesh = meshes.get(p.id)) {
      addCoarse(*mesh, p);
      vertices += p.data.vertices.size();
    }
  }
}

void MeshPass::addCoarse(GpuMesh& mesh, PendingCoarse& pending) {
  // Each copy is made from the one before: fewer vertices to sort each time.
  GpuMesh* finer = &mesh;
  const MeshData* source = &pending.data;
  for (std::size_t level = 0; level < kCoarseLevels; ++level) {
    if (source->triangleCount() < kCoarseTriangles) break;
    const float cell = mesh.boundsRadius / kCoarseCells[level];
    MeshData& coarse = coarse_[level];
    simplifier_.simplify(*source, cell, coarse);
    if (coarse.empty() || static_cast<float>(coarse.triangleCount()) >
                              kCoarseShare * static_cast<float>(source->triangleCount())) {
      continue;
    }
    source = &coarse;
    finer->coarse = std::move(pending.copies[level]);
    finer->coarseCell = cell;
    finer = finer->coarse.get();
    createBuffers(*finer);
    fillBuffers(*finer, coarse);
  }
}

GpuMesh MeshPass::upload(const MeshData& data) {
  GpuMesh mesh;
  createBuffers(mesh);
  fillBuffers(mesh, data);
  uploadStandIn(mesh, data);
  return mesh;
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
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint loc = 3; loc <= 8; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  bindInstances(0);
  glBindVertexArray(0);
}

// Small meshes keep their packed vertices and indices for merging; the
// others are packed into scratch on their way to the GPU.
void MeshPass::fillBuffers(GpuMesh& mesh, const MeshData& data) {
  const bool keep = data.vertices.size() <= kMergeVertices;
  std::vector<GpuVertex>& vertices = keep ? mesh.vertices : packed_;
  packVertices(data, vertices);
  mesh.indices.clear();
  if (keep) {
    mesh.indices.assign(data.indices.begin(), data.indices.end());
  } else {
    mesh.vertices.clear();
  }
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
  mesh.stamp = ++fills;
  const Bounds b = data.bounds();
  mesh.boundsCenter = b.center();
  mesh.boundsRadius = 0.0f;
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
  if (mesh.coarse) release(*mesh.coarse);
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  mesh = {};
}

// Points the per-instance attributes of the bound VAO at instance `first`
// (GLES 3.0 has no base-instance draw).
void MeshPass::bindInstances(int first) const {
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
  for (int c = 0; c < 4; ++c) {
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(vec4)));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, emission)));
}

void MeshPass::collect(const PassContext& ctx, const MeshPool& meshes, bool transparent) {
  Plane planes[6];
  frustumPlanes(ctx.viewProjection, planes);
  // Past the end of the fog a mesh is all fog colour: not worth drawing.
  const Environment& env = ctx.frame->environment;
  const float farthest = env.fog ? env.fogEnd : std::numeric_limits<float>::max();
  const vec3 eye = ctx.frame->camera.position;
  // Picture pixels per world unit at one unit in front of the eye.
  const float pixelsPerUnit = ctx.projection[1][1] * 0.5f * static_cast<float>(ctx.height);
  visible_.clear();
  for (const DrawItem& item : ctx.frame->items) {
    if (item.material.transparent != transparent) continue;
    const GpuMesh* mesh = meshes.get(item.mesh);
    if (!mesh || mesh->indexCount == 0) {
      ++ctx.stats->itemsCulled;
      continue;
    }
    const vec3 centre = vec3(item.model * vec4(mesh->boundsCenter, 1.0f));
    const mat3 m(item.model);
    const float scale = std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
    const float radius = mesh->boundsRadius * scale;
    bool inside = glm::distance(centre, eye) - radius <= farthest;
    for (int i = 0; inside && i < 6; ++i) inside = glm::dot(planes[i].n, centre) + planes[i].d >= -radius;
    if (!inside) {
      ++ctx.stats->itemsCulled;
      continue;
    }
    const float depth = (ctx.view * vec4(centre, 1.0f)).z;
    const float nearest = depth - radius;
    // Pixels a unit of the mesh covers, fog counted.
    const float pixels = nearest > 0.0f ? scale * pixelsPerUnit / nearest * (1.0f - fogAt(env, nearest)) : 1e9f;
    const GpuMesh* drawn = mesh;
    std::uint32_t level = 0;
    while (drawn->coarse && level + 1 < kDrawnLevels && drawn->coarseCell * pixels < kCoarsePixels) {
      drawn = drawn->coarse.get();
      ++level;
    }
    visible_.push_back({drawn, &item, depth, item.mesh.index * kDrawnLevels + level, glm::determinant(m) < 0.0f});
  }
}

// Turns the (already ordered) visible list into instance data and runs of
// equal (mesh, culling) state; with `merge`, short runs of small meshes go
// into the merged lists instead.
void MeshPass::buildBatches(bool merge) {
  instances_.clear();
  batches_.clear();
  mergedNow_.clear();
  auto sameRun = [](const Visible& a, const Visible& b) {
    return a.mesh == b.mesh && a.item->material.doubleSided == b.item->material.doubleSided &&
           a.mirrored == b.mirrored;
  };
  for (std::size_t i = 0; i < visible_.size();) {
    std::size_t end = i + 1;
    while (end < visible_.size() && sameRun(visible_[i], visible_[end])) ++end;
    if (merge && end - i <= kMergeCopies && !visible_[i].mesh->vertices.empty()) {
      mergedNow_.insert(mergedNow_.end(), visible_.begin() + static_cast<std::ptrdiff_t>(i),
                        visible_.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
      continue;
    }
    batches_.push_back({visible_[i].mesh, static_cast<int>(instances_.size()), static_cast<int>(end - i),
                        visible_[i].depth, visible_[i].item->material.doubleSided, visible_[i].mirrored});
    for (; i < end; ++i) {
      const Material& mat = visible_[i].item->material;
      instances_.push_back({visible_[i].item->model, mat.color, emissionOf(mat)});
    }
  }
  if (merge) refreshMerged();
}

void MeshPass::refreshMerged() {
  bool sameItems = mergedNow_.size() == mergedSlots_.size();
  for (std::size_t i = 0; sameItems && i < mergedNow_.size(); ++i) {
    const Visible& v = mergedNow_[i];
    const MergedSlot& slot = mergedSlots_[i];
    sameItems = slot.stamp == v.mesh->stamp && slot.mirrored == v.mirrored &&
                slot.doubleSided == v.item->material.doubleSided;
  }
  if (!sameItems) {
    mergedVertices_.clear();
    for (auto& list : mergedIndices_) list.clear();
    mergedSlots_.clear();
    for (const Visible& v : mergedNow_) appendMerged(v);
    mergedRebuilt_ = true;
    mergedDirty_.clear();
    return;
  }
  for (std::size_t i = 0; i < mergedNow_.size(); ++i) {
    const Visible& v = mergedNow_[i];
    MergedSlot& slot = mergedSlots_[i];
    const Material& mat = v.item->material;
    const vec4 emission = emissionOf(mat);
    if (slot.model == v.item->model && slot.color == mat.color && slot.emission == emission) continue;
    writeMerged(v, slot);
    const auto end = slot.base + static_cast<std::uint32_t>(v.mesh->vertices.size());
    if (!mergedDirty_.empty() && mergedDirty_.back().second == slot.base) {
      mergedDirty_.back().second = end;  // next to the last one: one upload
    } else {
      mergedDirty_.emplace_back(slot.base, end);
    }
  }
}

// Moves one item's mesh into world space (normals as the shader turns them)
// with its material in every vertex, at slot.base.
void MeshPass::writeMerged(const Visible& v, MergedSlot& slot) {
  const mat4& model = v.item->model;
  const mat3 m(model);
  const mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const float side = v.mirrored ? -1.0f : 1.0f;
  const Material& mat = v.item->material;
  slot.model = model;
  slot.color = mat.color;
  slot.emission = emissionOf(mat);
  MergedVertex* out = mergedVertices_.data() + slot.base;
  for (const GpuVertex& g : v.mesh->vertices) {
    const vec3 p(g.position[0], g.position[1], g.position[2]);
    const vec3 n(g.normal[0], g.normal[1], g.normal[2]);
    const vec4 c = vec4(g.color[0], g.color[1], g.color[2], g.color[3]) * (1.0f / 255.0f);
    *out++ = {vec3(model * vec4(p, 1.0f)), cofactor * n * side, c * mat.color, slot.emission};
  }
}

// Adds one item at the end of the merged buffer; a mirrored item's triangles
// are turned round so every merged triangle is clockwise from its front.
void MeshPass::appendMerged(const Visible& v) {
  const auto base = static_cast<std::uint32_t>(mergedVertices_.size());
  mergedVertices_.resize(base + v.mesh->vertices.size());
  MergedSlot& slot = mergedSlots_.emplace_back();
  slot.stamp = v.mesh->stamp;
  slot.base = base;
  slot.mirrored = v.mirrored;
  slot.doubleSided = v.item->material.doubleSided;
  writeMerged(v, slot);
  std::vector<std::uint32_t>& out = mergedIndices_[slot.doubleSided ? 1 : 0];
  const std::vector<std::uint32_t>& in = v.mesh->indices;
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    out.push_back(base + in[t]);
    out.push_back(base + in[t + (v.mirrored ? 2 : 1)]);
    out.push_back(base + in[t + (v.mirrored ? 1 : 2)]);
  }
}

void MeshPass::submit(const PassContext& ctx) {
  // Only a pass that merged has merged items this frame; the merged buffer
  // itself is kept for the next frame's opaque pass.
  const bool merged = !mergedNow_.empty();
  if (instances_.empty() && !merged) return;
  const Frame& f = *ctx.frame;
  const Environment& env = f.environment;
  program_.use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &ctx.viewProjection[0][0]);
  glUniform3fv(uCameraPosition_, 1, &f.camera.position[0]);
  const vec3 dir = glm::length(env.lightDirection) > 0.0f ? glm::normalize(env.lightDirection) : vec3(0, -1, 0);
  const vec3 toLight = -dir;
  const vec3 light = env.lightColor * env.lightIntensity;
  glUniform3fv(uToLight_, 1, &toLight[0]);
  glUniform3fv(uLightColor_, 1, &light[0]);
  glUniform3fv(uAmbientSky_, 1, &env.ambientSky[0]);
  glUniform3fv(uAmbientGround_, 1, &env.ambientGround[0]);
  glUniform3fv(uFogColor_, 1, &env.fogColor[0]);
  glUniform3f(uFogRange_, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);

  // Merged meshes first: they hold the runner and the track under her, the
  // nearest things in most frames.
  if (merged) submitMerged(ctx);
  if (instances_.empty()) return;
  glVertexAttrib4f(9, 0, 0, 0, 0);  // instanced meshes carry no emission per vertex
  const std::size_t bytes = instances_.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  }
  // Orphan the old storage so the driver need not wait for the last frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

  for (const Batch& b : batches_) {
    if (b.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    // Our triangles are clockwise on screen from their front (left-handed
    // world); a mirrored model matrix turns them around.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(b.mesh->vao);
    bindInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += b.mesh->indexCount / 3 * b.count;
    ctx.stats->itemsDrawn += b.count;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

void MeshPass::submitMerged(const PassContext& ctx) {
  if (mergedSlots_.empty()) return;
  // The per-instance attributes are off here and read these values instead:
  // an identity model matrix, white and no emission.
  glVertexAttrib4f(3, 1, 0, 0, 0);
  glVertexAttrib4f(4, 0, 1, 0, 0);
  glVertexAttrib4f(5, 0, 0, 1, 0);
  glVertexAttrib4f(6, 0, 0, 0, 1);
  glVertexAttrib4f(7, 1, 1, 1, 1);
  glVertexAttrib4f(8, 0, 0, 0, 0);
  glBindVertexArray(mergedVao_);
  glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
  const std::size_t oneSided = mergedIndices_[0].size() * sizeof(std::uint32_t);
  const std::size_t twoSided = mergedIndices_[1].size() * sizeof(std::uint32_t);
  if (mergedRebuilt_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedVertices_.size() * sizeof(MergedVertex)),
                 mergedVertices_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(oneSided + twoSided), nullptr, GL_DYNAMIC_DRAW);
    // Never a zero-length upload: WebGL reads a length of 0 as "the rest of
    // the source", the whole heap, and refuses it.
    if (oneSided > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(oneSided), mergedIndices_[0].data());
    }
    if (twoSided > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(oneSided), static_cast<GLsizeiptr>(twoSided),
                      mergedIndices_[1].data());
    }
    mergedRebuilt_ = false;
  }
  for (const auto& [first, end] : mergedDirty_) {
    if (end <= first) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(MergedVertex)),
                    static_cast<GLsizeiptr>((end - first) * sizeof(MergedVertex)), mergedVertices_.data() + first);
  }
  mergedDirty_.clear();
  glFrontFace(GL_CW);
  for (int sides = 0; sides < 2; ++sides) {
    const auto count = static_cast<GLsizei>(mergedIndices_[sides].size());
    if (count == 0) continue;
    if (sides == 1) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(sides == 1 ? oneSided : 0));
    ++ctx.stats->drawCalls;
    ctx.stats->triangles += count / 3;
  }
  ctx.stats->itemsDrawn += static_cast<int>(mergedSlots_.size());
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

void MeshPass::drawOpaque(const PassContext& ctx, const MeshPool& meshes) {
  collect(ctx, meshes, false);
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
    const bool da = a.item->material.doubleSided, db = b.item->material.doubleSided;
    if (da != db) return db;
    if (a.mirrored != b.mirrored) return b.mirrored;
    if (a.meshIndex != b.meshIndex) return a.meshIndex < b.meshIndex;
    return a.depth < b.depth;
  });
  buildBatches(true);
  // Nearest batches first: the depth test then rejects hidden pixels before
  // they are shaded (most of a frame's cost on a software rasteriser).
  // (std::sort with a full tie-break: stable_sort would allocate every frame.)
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
  });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  submit(ctx);
}

void MeshPass::drawTransparent(const PassContext& ctx, const MeshPool& meshes) {
  collect(ctx, meshes, true);
  // Equal depths keep list order (items live in one vector, so by address).
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
  });
  buildBatches(false);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  submit(ctx);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
