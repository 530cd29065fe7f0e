// finishMeter: a ruler of 199 marks along its own x axis, built once before
// its first frame.
//
// Mark k (1..199) is a copy of the template `m_item`, tagged "FinishMeter",
// made a child of the meter at local (70 k, 0, 0) with the template's own
// local scale, labelled x(1 + k 0.1) (x1.1 ... x20.9) and coloured color2
// for odd k, color1 for even k. items[0] stays empty. The meter's node scale
// decides how far apart the marks stand in the world. Nothing is created
// after start-up, and nothing happens per frame.
//
// The template is a prefab here (the engine copies objects by building them
// again); every copy must carry a finishMeterItem.
//
//     auto& meter = meterObject.addComponent<finishMeter>();
//     meter.m_item = markPrefab;
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

class finishMeter : public eng::Component {
 public:
  eng::Prefab m_item;
  std::array<eng::Ref<eng::Object>, 200> items;

  void start() override;
};
