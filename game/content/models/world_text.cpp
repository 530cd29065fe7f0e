#include "game/content/models/world_text.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/model_instance.h"

namespace models {

void WorldText::setText(std::string text) {
  if (text == text_ && letters_.get()) return;
  text_ = std::move(text);
  if (eng::Object* old = letters_.get()) scene().destroy(*old);
  Model m("Letters");
  addText(m, -1, "Line", text_, at(eng::vec3(0.0f)), height, material);
  letters_ = &addModel(object(), m);
}

}  // namespace models
