// Model: a description of a piece's looks as a small tree of named parts,
// built in code from procedural meshes, before any object exists.
//
// A part is a mesh (or nothing: a pivot, a mount, a marker), a material, a
// local pose and a parent part (-1: the model's root). Parents come before
// their children, so the list is a valid build order. Meshes are shared,
// immutable and usually come from sharedMesh() (one copy per process, so
// every coin uses the same mesh and the renderer draws them in one call).
// Turning a Model into objects is addModel() in model_instance.h; part names
// become object names there, so game code finds "HairLeft" or "Part1" by
// name.
//
// Conventions: characters face +z with their feet at y = 0; track pieces
// are authored where the track is: the runner comes from -x and runs toward
// +x, the track's width is along z and its surface at y = 0.
//
//     models::Model m("Coin");
//     int visual = m.addPart("Visual", -1, models::sharedMesh("coin", [] { return eng::cylinderMesh(); }),
//                            models::palette::lit(models::palette::kGold), models::at({0, 0.6f, 0}));
//     m.addPivot("Top", visual, models::at({0, 0.5f, 0}));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace models {

using MeshPtr = std::shared_ptr<const eng::MeshData>;

// The mesh stored under `key`, built by `build` the first time the key is
// asked for; later calls return the same mesh while anything holds it. Keys
// name the look, e.g. "runner/leg" or "sector/x2". The store lets go of the
// meshes nothing else holds whenever it builds a new one, so looks no level
// uses any more do not pile up.
MeshPtr sharedMesh(const std::string& key, const std::function<eng::MeshData()>& build);
// How many meshes the store holds now.
std::size_t sharedMeshCount();

struct Pose {
  eng::vec3 position{0.0f};
  eng::quat rotation{1, 0, 0, 0};
  eng::vec3 scale{1.0f};

  eng::mat4 matrix() const { return eng::trs(position, rotation, scale); }
};

// A pose from a position, Euler degrees (z, then x, then y) and a scale.
Pose at(eng::vec3 position, eng::vec3 eulerDegrees = eng::vec3(0.0f), eng::vec3 scale = eng::vec3(1.0f));
// The same pose as a matrix, for placing shapes inside one mesh.
eng::mat4 place(eng::vec3 position, eng::vec3 eulerDegrees = eng::vec3(0.0f), eng::vec3 scale = eng::vec3(1.0f));

struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part; -1: the model's root
  MeshPtr mesh;     // null: an empty node
  eng::Material material;
  Pose pose;
  std::string tag;  // empty: left untagged
  bool active = true;
};

class Model {
 public:
  explicit Model(std::string name, Pose rootPose = {});

  const std::string& name() const { return name_; }
  const Pose& rootPose() const { return rootPose_; }
  void setRootPose(const Pose& pose) { rootPose_ = pose; }
  const std::vector<ModelPart>& parts() const { return parts_; }
  ModelPart& part(int index) { return parts_.at(static_cast<std::size_t>(index)); }
  const ModelPart& part(int index) const { return parts_.at(static_cast<std::size_t>(index)); }

  // Adds a part and returns its index. A parent that is not an earlier part
  // throws std::invalid_argument (a mistake in the model's code).
  int add(ModelPart part);
  int addPart(std::string name, int parent, MeshPtr mesh, eng::Material material, Pose pose = {});
  int addPivot(std::string name, int parent, Pose pose = {});
  // Copies every part of `other` under `parent`, its root placed at `pose`
  // (an empty node named after `other` carries it). Returns that node.
  int embed(const Model& other, int parent, Pose pose = {});

  // Index of the first part with this name, -1 when none.
  int find(std::string_view name) const;
  // The part's pose in model space (root pose excluded).
  eng::mat4 modelMatrix(int index) const;
  // Bounds of every active part's mesh in model space (root pose excluded).
  eng::Bounds bounds() const;
  std::size_t triangleCount() const;

  // False with a message when a mesh is invalid or a part is unnamed.
  bool validate(std::string* error = nullptr) const;

 private:
  bool activeInModel(int index) const;

  std::string name_;
  Pose rootPose_;
  std::vector<ModelPart> parts_;
};

}  // namespace models
