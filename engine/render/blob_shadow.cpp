/*
 * Computes the shadow disc from the object's current height on each call, and lists the component
 * with the scene while enabled.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace eng {

ShadowDisc BlobShadow::disc() const {
  const vec3 p = transform().position();
  const float height = p.y - groundHeight;
  const float t = fadeHeight > 0.0f ? height / fadeHeight : (height > 0.0f ? 1.0f : 0.0f);
  // Slightly under the ground's surface counts as standing on it.
  const float fade = height < -0.05f ? 0.0f : 1.0f - clamp01(t);
  // With the default settings at height 1, fade is 0.75, giving radius 0.45 and opacity 0.3375.
  return {.position = {p.x, groundHeight, p.z}, .radius = radius * (0.6f + 0.4f * fade), .opacity = opacity * fade};
}

void BlobShadow::onEnable() { live_.join(scene().liveList<BlobShadow>(), *this); }
void BlobShadow::onDisable() { live_.leave(); }

}  // namespace eng
