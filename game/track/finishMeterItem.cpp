/*
 * Puts a text or a material on whatever label and block the mark was given, and recolours it
 * through the same setColor when the player enters.
 */
#include "game/track/finishMeterItem.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/names.h"
#include "game/track/float_text.h"
#include "game/track/track_services.h"
#include "game/track/world_label.h"

void finishMeterItem::setValue(float value) {
  if (WorldLabel* label = itemText.get()) label->setText("x" + floatText(value));
}

void finishMeterItem::setColor(int value) {
  const eng::Material* m = value == 1 ? &color1 : value == 2 ? &color2 : value == 3 ? &color3 : nullptr;
  eng::MeshRenderer* block = colorBlock.get();
  // m is null for values outside 1 to 3, and block is null when none is set.
  if (m && block) block->setMaterial(*m);
}

void finishMeterItem::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag(tag::Player)) return;
  setColor(3);
  hapticPulse(scene(), eng::HapticKind::Light);
}
