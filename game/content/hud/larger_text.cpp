/*
 * Compares the setting with the state last applied and, only when they differ, gathers the labels
 * and sets their font sizes.
 */
#include "game/content/hud/larger_text.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/interface/settings/ComfortSettings.h"

void LargerText::lateUpdate() {
  const int wanted = comfort::largerText(scene()) ? 1 : 0;
  if (wanted == shown_) return;
  std::vector<eng::Text*> found;
  object().getComponentsInChildren<eng::Text>(found, true);
  for (eng::Text* t : found) {
    const bool known = std::any_of(labels_.begin(), labels_.end(), [t](const Label& l) { return l.text.get() == t; });
    if (!known) labels_.push_back({t, t->fontSize});
  }
  // Scaling starts from ownSize, not from the current size, so switching back and forth does not
  // compound.
  const float scale = wanted ? comfort::kLargerTextScale : 1.0f;
  for (const Label& l : labels_) {
    if (eng::Text* t = l.text.get()) t->fontSize = l.ownSize * scale;
  }
  shown_ = wanted;
}
