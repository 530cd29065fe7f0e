/*
 * Enabling joins the scene's list of live MeshRenderers; disabling leaves it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene.h"

namespace eng {

void MeshRenderer::onEnable() { live_.join(scene().liveList<MeshRenderer>(), *this); }
void MeshRenderer::onDisable() { live_.leave(); }

}  // namespace eng
