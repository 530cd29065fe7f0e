/*
 * Each change of text rebuilds the label from scratch as a new model of letters, while a change of
 * material recolours the letters in place.
 */
#include "game/content/models/world_text.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/model_instance.h"

namespace models {

void WorldText::setText(std::string text) {
  text_ = std::move(text);
  // The children are gathered first, so that destroying them cannot disturb the list being walked.
  std::vector<eng::Object*> old;
  for (eng::Transform* child : transform().children()) old.push_back(&child->object());
  for (eng::Object* o : old) scene().destroy(*o);
  Model letters("Letters");
  addText(letters, -1, "Line", text_, {}, height_, material_);
  addModel(object(), letters);
}

void WorldText::setMaterial(const eng::Material& material) {
  material_ = material;
  forEachPart(object(), [&](eng::Object& o) {
    if (auto* r = o.getComponent<eng::MeshRenderer>()) r->setMaterial(material);
  });
}

}  // namespace models
