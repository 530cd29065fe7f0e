// GallerySet: every catalog model (catalog.h) laid out in one labelled grid,
// for the `--gallery` picture and the render benchmark.
//
// Builds into a scene the caller owns: one cell per model, each model
// turned to its view, scaled to fill its cell and given a soft shadow; a
// sun; and a camera far away with a narrow lens, so the grid looks flat
// and every cell the same size. The picture is width() x height() pixels
// (set the scene's screen to it); drawLabels() writes each model's name
// under its cell. Meshes get GPU ids from the scene's MeshLibrary system,
// if it has one.
//
//     models::GallerySet gallery(scene);
//     scene.screen() = {gallery.width(), gallery.height()};
//     gallery.drawLabels(labels, font);
//     sceneRenderer.render(scene, target, {&labels});
#pragma once

#include <string>
#include <vector>

#include "engine/ui/draw_list.h"
#include "game/content/models/catalog.h"

namespace eng {
class Font;
class Scene;
}  // namespace eng

namespace models {

struct GalleryLayout {
  int columns = 6;
  int cellWidth = 300;   // pixels
  int cellHeight = 320;  // pixels, the label included
  int labelHeight = 44;
};

class GallerySet {
 public:
  explicit GallerySet(eng::Scene& scene, const std::vector<CatalogEntry>& entries = catalog(), GalleryLayout layout = {});

  int width() const { return layout_.columns * layout_.cellWidth; }
  int height() const { return rows_ * layout_.cellHeight; }
  std::size_t modelCount() const { return labels_.size(); }
  const std::vector<std::string>& labels() const { return labels_; }

  void drawLabels(eng::UiDrawList& out, const eng::Font& font) const;

 private:
  GalleryLayout layout_;
  std::vector<std::string> labels_;
  int rows_ = 1;
};

}  // namespace models
