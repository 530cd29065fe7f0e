// finishMeterItem: one mark of the finish meter, a coloured block with a
// label.
//
// setValue(v) labels it "x" and v (x1.1, x2, x20.9); setColor(1 | 2 | 3)
// gives the block color1, color2 or color3 (any other value changes
// nothing). A volume tagged "Player" that enters it turns it color3 and
// gives a light pulse, on every entry.
//
//     auto& mark = markObject.addComponent<finishMeterItem>();
//     mark.itemText = &label; mark.colorBlock = &block;
//     mark.setValue(1.1f); mark.setColor(2);
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace eng {
class MeshRenderer;
}  // namespace eng

class WorldLabel;

class finishMeterItem : public eng::Component {
 public:
  eng::Ref<WorldLabel> itemText;
  eng::Ref<eng::MeshRenderer> colorBlock;
  eng::Material color1;
  eng::Material color2;
  eng::Material color3;

  void setValue(float value);
  void setColor(int value);

  void onTriggerEnter(eng::Collider& other) override;
};
