// MeshRenderer: draws a mesh with a material at its object's place.
//
// A component holding a MeshId (owned by the eng::Renderer that made it;
// the component never frees it, so many renderers can share one mesh) and a
// Material value. It is drawn each frame while live: enabled and its object
// active in the hierarchy, with the object's world matrix (scale included).
// Swap the look with setMaterial(); a stale mesh id draws nothing.
//
//     auto& body = object.addComponent<eng::MeshRenderer>(meshes.capsule, eng::Material{.color = pink});
//     body.setMaterial({.color = {0.2f, 0.6f, 1, 1}});   // colour gate passed
//     body.setEnabled(false);                             // hidden, object still there
#pragma once

#include "engine/core/component.h"
#include "engine/core/handles.h"
#include "engine/core/live_list.h"
#include "engine/render/material.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshId mesh, Material material) : mesh_(mesh), material_(material) {}

  MeshId mesh() const { return mesh_; }
  void setMesh(MeshId mesh) { mesh_ = mesh; }
  const Material& material() const { return material_; }
  Material& material() { return material_; }
  void setMaterial(const Material& material) { material_ = material; }

  void onEnable() override;
  void onDisable() override;

 private:
  MeshId mesh_;
  Material material_;
  LiveSlot<MeshRenderer> live_;  // in the scene's list while live, for the render walk
};

}  // namespace eng
