/*
 * Fills the meter with copies of one template, placed and labelled by index.
 */
#include "game/track/finishMeter.h"

#include "engine/core/object.h"
#include "game/core/names.h"
#include "game/track/finishMeterItem.h"

void finishMeter::start() {
  if (!m_item) return;
  for (int k = 1; k <= 199; ++k) {
    eng::Object& copy = scene().instantiate(m_item, nullptr);
    // Read before re-parenting and written back last, so the mark ends with the template's local
    // scale whatever setParent does to it.
    const eng::vec3 templateScale = copy.transform().localScale();
    items[static_cast<std::size_t>(k)] = &copy;
    copy.setTag(tag::FinishMeter);
    copy.transform().setParent(&transform(), true);
    copy.transform().setLocalPosition({70.0f * static_cast<float>(k), 0.0f, 0.0f});
    if (auto* item = copy.getComponent<finishMeterItem>()) {
      item->setValue(1.0f + static_cast<float>(k) * 0.1f);
      item->setColor(k % 2 == 1 ? 2 : 1);
    }
    copy.transform().setLocalScale(templateScale);
  }
}
