// Turning a Model into scene objects, and the meshes behind them.
//
// addModel() builds the model as a hierarchy under a parent object: one
// object per part, named after the part, at the part's local pose, with an
// eng::MeshRenderer (mesh id + material) and a MeshSource (the CPU mesh) on
// every part that has a mesh. The whole model is one prefab build, so
// components added to it later see all its parts.
//
// The GPU side: MeshRenderer needs an eng::MeshId, which only a renderer can
// make. A MeshLibrary, registered as a scene system, uploads each shared
// mesh once and hands out its id; without one (headless runs, tests) the
// renderers keep null ids and draw nothing, and the MeshSource remembers the
// mesh so bindAll() can give them ids once a renderer exists. The library
// borrows the renderer: a GPU mesh lives until its CPU mesh is freed (it
// goes at the next upload) or the renderer is destroyed, so drop the
// library (or setRenderer(nullptr)) with the renderer.
//
//     models::MeshLibrary meshes(&renderer);
//     scene.setSystem<models::MeshLibrary>(&meshes);
//     eng::Object& coin = models::addModel(levelRoot, models::coinModel(false));
//     eng::Object* blade = models::findPart(scissors, "Part1");
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/handles.h"
#include "game/content/models/model.h"

namespace eng {
class Object;
class Renderer;
class Scene;
class Transform;
}  // namespace eng

namespace models {

// The CPU mesh of a part, kept beside its MeshRenderer.
class MeshSource : public eng::Component {
 public:
  explicit MeshSource(MeshPtr mesh) : mesh_(std::move(mesh)) {}
  const MeshPtr& mesh() const { return mesh_; }
  void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

 private:
  MeshPtr mesh_;
};

class MeshLibrary {
 public:
  explicit MeshLibrary(eng::Renderer* renderer = nullptr) : renderer_(renderer) {}

  eng::Renderer* renderer() const { return renderer_; }
  // Forgets every upload (the old renderer keeps and frees its meshes).
  void setRenderer(eng::Renderer* renderer);

  // The GPU mesh for `mesh`, uploaded on first use; null without a renderer
  // or for a null mesh.
  eng::MeshId meshFor(const MeshPtr& mesh);
  // Gives every MeshSource's MeshRenderer in the scene its current id.
  void bindAll(eng::Scene& scene);
  std::size_t uploadedCount() const { return ids_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const eng::MeshData> data;  // to notice a freed mesh whose address is reused
    eng::MeshId id;
  };
  eng::Renderer* renderer_ = nullptr;
  std::unordered_map<const eng::MeshData*, Entry> ids_;
};

// Builds `model` under `parent` (or at the scene's top level) and returns
// the model's root object, named after the model.
eng::Object& addModel(eng::Object& parent, const Model& model);
eng::Object& addModel(eng::Scene& scene, const Model& model, eng::Transform* parent = nullptr);

// The first object named `name` in the subtree of `root` (root included),
// depth first, inactive ones included; null when none.
eng::Object* findPart(eng::Object& root, std::string_view name);
// Calls `fn` on every object of the subtree, root first.
void forEachPart(eng::Object& root, const std::function<void(eng::Object&)>& fn);

}  // namespace models
