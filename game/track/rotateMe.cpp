#include "game/track/rotateMe.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/core/names.h"

void rotateMe::update() {
  if (global::gameStatus != status::play) return;
  eng::vec3 turn(0.0f);
  turn[static_cast<int>(axis)] = speed * 10.0f * time().deltaTime;
  transform().rotate(turn);
}
