// playerTrigger: forwards the runner's trigger contacts to the runner.
//
// Sits on the relay object tagged "Player" that carries the runner's trigger
// collider (the track pieces recognise the runner by that tag). Every
// contact start and end goes to `parentObject` unfiltered; the runner does
// all filtering by the other object's tag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class player;

class playerTrigger : public eng::Component {
 public:
  eng::Ref<::player> parentObject;

  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};
