/*
 * Stores meshes under a key for the whole process and builds trees of parts that use them. A
 * Model's parts sit in one flat list in which add() accepts only an earlier part as parent, so the
 * walks up to the root in modelMatrix() and activeInModel() come to an end. The root pose stays
 * out of those walks; embed() folds it into the pivot it adds. The mutex guards the mesh map
 * alone, not the models.
 */
#include "game/content/models/model.h"

#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace models {

namespace {

std::mutex meshesMutex;
std::map<std::string, MeshPtr, std::less<>> meshes;

}  // namespace

MeshPtr sharedMesh(const std::string& key, const std::function<eng::MeshData()>& build) {
  {
    std::lock_guard lock(meshesMutex);
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  }
  // Built outside the lock: builders may ask for other shared meshes.
  MeshPtr mesh = std::make_shared<const eng::MeshData>(build());
  std::lock_guard lock(meshesMutex);
  // A new look is being built: the ones nothing holds any more (a level
  // played before, a length saved over under --watch) go.
  std::erase_if(meshes, [](const auto& entry) { return entry.second.use_count() == 1; });
  // Stored after the sweep, which would take a mesh that only the map holds. If another thread
  // stored this key meanwhile, emplace() keeps that mesh and ours is dropped, so both callers
  // share one.
  return meshes.emplace(key, std::move(mesh)).first->second;
}

std::size_t sharedMeshCount() {
  std::lock_guard lock(meshesMutex);
  return meshes.size();
}

Pose at(eng::vec3 position, eng::vec3 eulerDegrees, eng::vec3 scale) {
  return {position, eng::euler(eulerDegrees), scale};
}

eng::mat4 place(eng::vec3 position, eng::vec3 eulerDegrees, eng::vec3 scale) {
  return eng::trs(position, eng::euler(eulerDegrees), scale);
}

Model::Model(std::string name, Pose rootPose) : name_(std::move(name)), rootPose_(rootPose) {}

int Model::add(ModelPart part) {
  if (part.parent < -1 || part.parent >= static_cast<int>(parts_.size())) {
    throw std::invalid_argument("model " + name_ + ": part " + part.name + " names a parent that is not an earlier part");
  }
  parts_.push_back(std::move(part));
  return static_cast<int>(parts_.size()) - 1;
}

int Model::addPart(std::string name, int parent, MeshPtr mesh, eng::Material material, Pose pose) {
  return add({.name = std::move(name), .parent = parent, .mesh = std::move(mesh), .material = material, .pose = pose});
}

int Model::addPivot(std::string name, int parent, Pose pose) {
  return add({.name = std::move(name), .parent = parent, .pose = pose});
}

int Model::embed(const Model& other, int parent, Pose pose) {
  const Pose& inner = other.rootPose_;
  // An inner position of (1, 0, 0) under a pose at (0, 2, 0) with scale 2 and no turn ends at (2,
  // 2, 0).
  const Pose root{pose.position + pose.rotation * (pose.scale * inner.position), pose.rotation * inner.rotation,
                  pose.scale * inner.scale};
  const int base = addPivot(other.name_, parent, root);
  for (const ModelPart& p : other.parts_) {
    ModelPart copy = p;
    // Part k of other lands at base + 1 + k. With base 4, its part 0 (parent -1) becomes 5 under
    // 4, and a part whose parent was 0 goes under 5.
    copy.parent = p.parent < 0 ? base : p.parent + base + 1;
    add(std::move(copy));
  }
  return base;
}

int Model::find(std::string_view name) const {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

eng::mat4 Model::modelMatrix(int index) const {
  eng::mat4 m(1.0f);
  for (int i = index; i >= 0; i = parts_.at(static_cast<std::size_t>(i)).parent) {
    m = parts_[static_cast<std::size_t>(i)].pose.matrix() * m;
  }
  return m;
}

bool Model::activeInModel(int index) const {
  for (int i = index; i >= 0; i = parts_[static_cast<std::size_t>(i)].parent) {
    if (!parts_[static_cast<std::size_t>(i)].active) return false;
  }
  return true;
}

eng::Bounds Model::bounds() const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  eng::vec3 lo(inf), hi(-inf);
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const ModelPart& p = parts_[i];
    if (!p.mesh || p.mesh->empty() || !activeInModel(static_cast<int>(i))) continue;
    const eng::mat4 m = modelMatrix(static_cast<int>(i));
    const eng::Bounds b = p.mesh->bounds();
    // Bits 0, 1 and 2 of corner choose max over min on x, y and z: 5 is (max, min, max). Once
    // turned, any corner can be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const eng::vec3 c{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
      const eng::vec3 w = eng::vec3(m * eng::vec4(c, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // Still inverted: no part had a mesh to measure.
  if (lo.x > hi.x) return {};
  return {lo, hi};
}

// Unlike bounds(), this counts inactive parts too, and a shared mesh once for each part using it.
std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const ModelPart& p : parts_) {
    if (p.mesh) n += p.mesh->triangleCount();
  }
  return n;
}

bool Model::validate(std::string* error) const {
  for (const ModelPart& p : parts_) {
    std::string why;
    if (p.name.empty()) {
      if (error) *error = "model " + name_ + " has an unnamed part";
      return false;
    }
    if (p.mesh && (p.mesh->empty() || !p.mesh->validate(&why))) {
      if (error) *error = "model " + name_ + ", part " + p.name + ": " + (why.empty() ? "empty mesh" : why);
      return false;
    }
  }
  return true;
}

}  // namespace models
