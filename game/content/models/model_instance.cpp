/*
 * Turns a Model's part list into scene objects and gives their meshes ids on the GPU. addModel()
 * creates the objects in list order inside one instantiate() call and asks the scene's
 * MeshLibrary, if there is one, for each mesh id. The MeshSource it adds beside each MeshRenderer
 * lets bindAll() look the ids up again later. The library's map is keyed by the CPU mesh's
 * address, with a weak pointer to tell whether that mesh still lives.
 */
#include "game/content/models/model_instance.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace models {

void MeshLibrary::setRenderer(eng::Renderer* renderer) {
  renderer_ = renderer;
  // Ids of the old renderer mean nothing to the new one. MeshRenderers already in a scene keep
  // theirs until bindAll() runs.
  ids_.clear();
}

eng::MeshId MeshLibrary::meshFor(const MeshPtr& mesh) {
  if (!renderer_ || !mesh || mesh->empty()) return {};
  auto it = ids_.find(mesh.get());
  if (it != ids_.end()) {
    // An id is reused only while its CPU mesh lives and the renderer still knows it; otherwise the
    // entry goes and the mesh is uploaded afresh.
    if (!it->second.data.expired() && renderer_->isValid(it->second.id)) return it->second.id;
    renderer_->destroyMesh(it->second.id);
    ids_.erase(it);
  }
  // The GPU copies of meshes freed since go with them.
  std::erase_if(ids_, [this](const auto& entry) {
    if (!entry.second.data.expired()) return false;
    renderer_->destroyMesh(entry.second.id);
    return true;
  });
  const eng::MeshId id = renderer_->createMesh(*mesh);
  ids_.emplace(mesh.get(), Entry{mesh, id});
  return id;
}

void MeshLibrary::bindAll(eng::Scene& scene) {
  std::vector<MeshSource*> sources;
  scene.findComponents(sources);
  for (MeshSource* source : sources) {
    if (auto* r = source->object().getComponent<eng::MeshRenderer>()) r->setMesh(meshFor(source->mesh()));
  }
}

eng::Object& addModel(eng::Object& parent, const Model& model) {
  return addModel(parent.scene(), model, &parent.transform());
}

eng::Object& addModel(eng::Scene& scene, const Model& model, eng::Transform* parent) {
  MeshLibrary* library = scene.system<MeshLibrary>();
  auto build = [&](eng::Scene& s, eng::Transform* under) -> eng::Object& {
    eng::Object& root = s.create(model.name(), under);
    root.transform().setLocalPose(model.rootPose().position, model.rootPose().rotation);
    root.transform().setLocalScale(model.rootPose().scale);
    std::vector<eng::Object*> made;
    made.reserve(model.parts().size());
    for (const ModelPart& part : model.parts()) {
      // made runs parallel to model.parts(), and parents come first, so the parent's object
      // already exists here.
      eng::Object* up = part.parent < 0 ? &root : made[static_cast<std::size_t>(part.parent)];
      eng::Object& o = s.create(part.name, &up->transform());
      o.transform().setLocalPose(part.pose.position, part.pose.rotation);
      o.transform().setLocalScale(part.pose.scale);
      if (!part.tag.empty()) o.setTag(part.tag);
      if (part.mesh) {
        o.addComponent<eng::MeshRenderer>(library ? library->meshFor(part.mesh) : eng::MeshId{}, part.material);
        o.addComponent<MeshSource>(part.mesh);
      }
      if (!part.active) o.setActive(false);
      made.push_back(&o);
    }
    return root;
  };
  return scene.instantiate(build, parent);
}

eng::Object* findPart(eng::Object& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const eng::Transform* child : root.transform().children()) {
    if (eng::Object* found = findPart(child->object(), name)) return found;
  }
  return nullptr;
}

void forEachPart(eng::Object& root, const std::function<void(eng::Object&)>& fn) {
  // fn runs before the children are read: children it adds are visited too, but root must still
  // exist when it returns.
  fn(root);
  for (const eng::Transform* child : root.transform().children()) forEachPart(child->object(), fn);
}

}  // namespace models
