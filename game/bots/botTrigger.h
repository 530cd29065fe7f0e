// botTrigger: forwards a rival's trigger contacts to its bot.
//
// Sits on the relay object tagged "Bot" that carries the rival's trigger
// collider (the track pieces recognise a rival by that tag). Every contact
// start and end goes to `parentObject` unfiltered; the bot does all
// filtering by the other object's tag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class bot;

class botTrigger : public eng::Component {
 public:
  eng::Ref<::bot> parentObject;

  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};
