#include "game/content/settings/settings_button.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/content/hud/hud_style.h"
#include "game/content/settings/settings_popup.h"
#include "game/content/settings/settings_widgets.h"
#include "game/interface/settings/ListSubElement.h"
#include "game/interface/settings/SettingsButton.h"

namespace settings {

namespace {

namespace s = hud::style;

// The "sliders" sign: three bars, each with its knob at another place.
void slidersIcon(eng::Object& button) {
  constexpr float kKnobX[] = {-18.0f, 16.0f, -6.0f};
  for (int i = 0; i < 3; ++i) {
    const float y = 24.0f - 24.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    hud::icon(button, "Bar" + n, {.position = {0, y}, .size = {64, 9}}, eng::ImageShape::RoundedRect)
        .cornerRadius = 4.5f;
    hud::icon(button, "Knob" + n, {.position = {kKnobX[i], y}, .size = {22, 22}}, eng::ImageShape::Circle);
  }
}

}  // namespace

eng::Object& buildSettingsButton(eng::Object& hudCanvas) {
  eng::Scene& scene = hudCanvas.scene();
  // One build: the SettingsButton is created (and makes the popup) only once
  // its template is set.
  scene.beginBuild();
  // At the right edge, below the progress bar and its level badges.
  eng::Button& button = roundButton(hudCanvas, "Settings",
                                    {.anchor = {1, 1}, .pivot = {1, 1},
                                     .position = {-s::kEdge, -320.0f}, .size = {140, 140}},
                                    s::kPill);
  eng::Object& o = button.object();
  slidersIcon(o);
  o.addComponent<ListSubElement>();
  auto& open = o.addComponent<SettingsButton>();
  open.m_SettingsCanvas = settingsCanvasTemplate();
  scene.endBuild();
  return o;
}

}  // namespace settings
