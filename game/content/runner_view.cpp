#include "game/content/runner_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/player/player.h"

namespace {

// Her body in her model's frame: feet on y = 0, about 1.45 tall with the
// head, 0.6 across either way (the frame turns with her steering).
constexpr float kHalfWidth = 0.3f;
constexpr float kHeight = 1.45f;

}  // namespace

std::optional<ScreenRect> runnerView(const eng::Scene& scene) {
  const eng::Camera* cam = eng::Camera::main(scene);
  player* p = player::Instance();
  const eng::Object* model = p ? p->playerObj.get() : nullptr;
  if (!cam || !model) return std::nullopt;
  const eng::mat4 toWorld = model->transform().localToWorldMatrix();
  ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const eng::vec3 local{(corner & 1) ? kHalfWidth : -kHalfWidth, (corner & 2) ? kHeight : 0.0f,
                          (corner & 4) ? kHalfWidth : -kHalfWidth};
    const eng::vec3 v = cam->worldToViewportPoint(eng::vec3(toWorld * eng::vec4(local, 1.0f)));
    if (!(v.z > cam->nearClipPlane)) return std::nullopt;
    r.x0 = std::min(r.x0, v.x);
    r.y0 = std::min(r.y0, v.y);
    r.x1 = std::max(r.x1, v.x);
    r.y1 = std::max(r.y1, v.y);
  }
  return r;
}
