// WorldText: a text label standing in the 3D world, made of glyph meshes
// (glyphs.h), whose string can change at run time.
//
// setText() replaces the letters under the label's object: one object per
// visible letter, `height` tall, the line centred on the object and facing
// its -z (see glyphs.h). The old letters are destroyed with the frame.
// Nothing is drawn for an empty string; text() reads back what was set,
// also in headless runs where no mesh reaches a GPU.
//
//     auto& label = node.addComponent<models::WorldText>();
//     label.height = 0.5f;
//     label.setText("x1.1");
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace eng {
class Object;
}  // namespace eng

namespace models {

class WorldText : public eng::Component {
 public:
  float height = 0.5f;
  eng::Material material;

  const std::string& text() const { return text_; }
  void setText(std::string text);

 private:
  std::string text_;
  eng::Ref<eng::Object> letters_;
};

}  // namespace models
