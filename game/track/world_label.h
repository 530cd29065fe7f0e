// WorldLabel: a text standing in the world whose text a track piece sets at
// run time (a finish meter mark's "x1.1").
//
// The pieces hold their labels through this interface; how the letters are
// built and drawn is the content's business (models::WorldText).
//
//     if (WorldLabel* label = itemText.get()) label->setText("x2");
#pragma once

#include <string>

#include "engine/core/component.h"

class WorldLabel : public eng::Component {
 public:
  virtual const std::string& text() const = 0;
  virtual void setText(std::string text) = 0;
};
