// GalleryPicture: the model gallery ready to draw, for the `--gallery`
// picture and the render benchmark alike: every model in a scene of its own
// with GPU meshes from `renderer`, its labels, a render target of its size
// and a view with the gallery's plain pale backdrop (no fog: the narrow lens
// would show one band of the sky anyway).
//
//     models::GalleryPicture picture(renderer, font);
//     picture.render();
//     eng::writePng(path, picture.read(), &error);
#pragma once

#include "engine/core/scene.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/draw_list.h"
#include "game/content/models/gallery_scene.h"
#include "game/content/models/model_instance.h"

namespace eng {
class Font;
}

namespace models {

class GalleryPicture {
 public:
  // Without a font the labels are left out.
  GalleryPicture(eng::Renderer& renderer, const eng::Font* font);
  ~GalleryPicture();
  GalleryPicture(const GalleryPicture&) = delete;
  GalleryPicture& operator=(const GalleryPicture&) = delete;

  void render();
  eng::PixelImage read() const { return renderer_.readPixels(target_); }

  const GallerySet& gallery() const { return gallery_; }
  const eng::FrameStats& stats() const { return view_.stats(); }
  std::size_t meshesUploaded() const { return meshes_.uploadedCount(); }

 private:
  eng::Renderer& renderer_;
  MeshLibrary meshes_;
  eng::Scene scene_;
  GallerySet gallery_;
  eng::UiDrawList labels_;
  eng::RenderTargetId target_;
  eng::SceneRenderer view_;
};

}  // namespace models
