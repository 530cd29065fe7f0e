/*
 * Enabling the component joins it to its scene's live list; disabling takes it out.
 */
#include "engine/render/directional_light.h"

#include "engine/core/scene.h"

namespace eng {

void DirectionalLight::onEnable() { live_.join(scene().liveList<DirectionalLight>(), *this); }
void DirectionalLight::onDisable() { live_.leave(); }

}  // namespace eng
