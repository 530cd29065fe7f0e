// CanvasGroup: fades and locks a whole UI subtree at once.
//
// alpha multiplies the colour alpha of every graphic below the group (nested
// groups multiply); a subtree whose alpha is 0 is neither drawn nor hit.
// interactable false makes every button and toggle below it ignore touches
// and presses (they show their disabled tint); blocksRaycasts false lets
// touches pass through the subtree's graphics to whatever lies beneath.
// Only a live (enabled, active) group has an effect.
//
//     auto& group = panel.addComponent<eng::CanvasGroup>();
//     group.setAlpha(0.0f);
//     group.interactable = group.blocksRaycasts = false;   // hidden and inert
#pragma once

#include "engine/core/component.h"

namespace eng {

class Object;

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  // Clamped to 0..1; a value that is not a number counts as 0.
  void setAlpha(float alpha);

 private:
  float alpha_ = 1.0f;
};

// The combined effect of every live group on an object and above it.
struct UiGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Folds in the object's own live group, if any.
  void apply(const Object& object);
};

// The state an object sees: its own group and those above it, up to its canvas.
UiGroupState groupStateOf(const Object& object);

}  // namespace eng
