/*
 * Turns an object about one chosen axis during play; update and onWake share turnFor, so frame
 * time and slept time count alike.
 */
#include "game/track/rotateMe.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/core/names.h"

void rotateMe::start() {
  // A decoration's turn is only seen: unseen, it stands still.
  if (gameContext(scene()).unseen) {
    setEnabled(false);
    return;
  }
  sleepWhenFar();
}

void rotateMe::update() {
  if (global::gameStatus() == status::play) turnFor(time().deltaTime);
}

void rotateMe::onWake(float secondsAsleep) {
  if (global::gameStatus() == status::play) turnFor(secondsAsleep);
}

void rotateMe::turnFor(float seconds) {
  eng::vec3 turn(0.0f);
  // The enum value is the vector index: Y at speed -18 for 0.5 seconds gives (0, -90, 0).
  turn[static_cast<int>(axis)] = speed * 10.0f * seconds;
  transform().rotate(turn);
}
