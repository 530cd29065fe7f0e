// runnerTrigger: forwards a runner's trigger contacts to the runner.
//
// Sits on the relay object that carries the runner's trigger collider,
// tagged "Player" on the player's runner and "Bot" on a rival (the track
// pieces tell them apart by that tag). Every contact start and end goes to
// `parentObject` unfiltered; the runner does all filtering by the other
// object's tag. `playerTrigger` and `botTrigger` are its names on the two rigs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class runner;

class runnerTrigger : public eng::Component {
 public:
  eng::Ref<runner> parentObject;

  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};

using playerTrigger = runnerTrigger;
using botTrigger = runnerTrigger;
