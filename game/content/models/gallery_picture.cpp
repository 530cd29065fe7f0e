/*
 * Sets up a scene, fills it with the gallery and draws it with its labels into an offscreen
 * target, which the caller reads back after render.
 */
#include "game/content/models/gallery_picture.h"

#include "engine/ui/font.h"

namespace models {

namespace {

// The scene sees its meshes' library before the gallery builds into it.
eng::Scene& withMeshes(eng::Scene& scene, MeshLibrary& meshes) {
  scene.setSystem<MeshLibrary>(&meshes);
  return scene;
}

}  // namespace

// Members are built in the order the class declares them, not the order here. The mesh library and
// scene must come before the gallery that uses them, and the labels and target after it, since
// they take its size.
GalleryPicture::GalleryPicture(eng::Renderer& renderer, const eng::Font* font)
    : renderer_(renderer),
      meshes_(&renderer),
      gallery_(withMeshes(scene_, meshes_)),
      labels_({static_cast<float>(gallery_.width()), static_cast<float>(gallery_.height())}),
      target_(renderer.createRenderTarget({.width = gallery_.width(), .height = gallery_.height()})),
      view_(renderer) {
  scene_.screen().width = gallery_.width();
  scene_.screen().height = gallery_.height();
  scene_.startPending();
  if (font) {
    renderer.setFont(*font);
    gallery_.drawLabels(labels_, *font);
  }
  view_.environment.fog = false;
  view_.environment.skyTop = view_.environment.skyHorizon = view_.environment.skyBottom = {0.86f, 0.9f, 0.98f};
}

GalleryPicture::~GalleryPicture() { renderer_.destroyRenderTarget(target_); }

void GalleryPicture::render() { view_.render(scene_, target_, {&labels_}); }

}  // namespace models
