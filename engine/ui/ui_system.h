// UiSystem: routes this frame's touches to the canvas before the game reads
// them. A touch that begins on an interactable element belongs to the UI:
// its finger is claimed in eng::Input, so game controls skip it.
#pragma once

#include <string_view>

namespace eng {

class Scene;
class Input;

class UiSystem {
 public:
  void processInput(Scene& scene, Input& input);
  // Clicks the button (or toggles the toggle) on the object of that name, as
  // a scripted tap would; false when there is no such interactable element.
  bool press(Scene& scene, std::string_view objectName);
};

}  // namespace eng
