// WorldText: a text label standing in the world, whose text the game sets at
// run time (the finish meter's "x1.1" ... "x20.9").
//
// Lives on a label node (as made by addText() in glyphs.h, e.g. a finish
// meter mark's "Label"): setText() replaces every child of that node with
// the letters of the new text, `height` tall, centred on the node, facing
// the node's -z and reading along its +x. Letter meshes are shared (one
// per character), so many labels still draw in few calls. The letters take
// their GPU meshes from the scene's MeshLibrary, like any model. The track
// holds it as a WorldLabel.
//
//     auto& text = models::findPart(mark, "Label")->addComponent<models::WorldText>(0.5f, white);
//     text.setText("x1.1");
#pragma once

#include <string>

#include "engine/render/material.h"
#include "game/track/world_label.h"

namespace models {

class WorldText : public WorldLabel {
 public:
  explicit WorldText(float height = 0.5f, eng::Material material = {}) : height_(height), material_(material) {}

  const std::string& text() const override { return text_; }
  void setText(std::string text) override;

  float height() const { return height_; }
  const eng::Material& material() const { return material_; }
  // Recolours the letters that are there and the ones to come.
  void setMaterial(const eng::Material& material);

 private:
  std::string text_;
  float height_;
  eng::Material material_;
};

}  // namespace models
