/*
 * The strand is posed afresh from the end's current local position on each late update, and left
 * as it was when there is no end.
 */
#include "game/content/pieces/hair_rope.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

void HairRope::lateUpdate() {
  const eng::Object* e = end.get();
  if (!e) return;
  const eng::vec3 bottom = e->transform().localPosition();
  // Only height counts: a top at y 5 and an end at y 3 give length 2, centred at y 4.
  const float length = top.y - bottom.y;
  if (auto* r = getComponent<eng::MeshRenderer>()) r->setEnabled(length > 0.01f);
  if (length <= 0.01f) return;
  transform().setLocalPosition((top + bottom) * 0.5f + side);
  transform().setLocalScale({radius * 2.0f, length, radius * 2.0f});
}
