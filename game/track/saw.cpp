#include "game/track/saw.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void saw::update() {
  const float dt = time().deltaTime;
  transform().rotate({0.0f, 0.0f, 200.0f * dt});
  pos += speed * dt;
  if (speed > 0.0f && pos > 30.0f) {
    speed = -speed;
  } else if (speed < 0.0f && pos < -30.0f) {
    speed = -speed;
  }
  transform().setLocalPosition({pos, 0.0f, 0.0f});
}
