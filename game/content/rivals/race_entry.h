// RaceEntry: lets the rivals run when the race is on.
//
// Rivals hide themselves before their first frame. In race mode this
// component, created after them and before the HUD, runs its start right
// after theirs: it shows each rival again, takes its start pose from where
// the scene placed it and its own rigid body, registers it with the game
// controller on "Main Camera" (which hands out the progress slots 1 and 2),
// restarts it and lets it stand at the start until the run begins (the
// runner's start of the run calls its startPlay). The HUD
// then sees registered rivals and keeps the place number.
//
// With `race` off it does nothing. A rival the controller cannot register
// (no controller, or a full registry) stays hidden: with no slot of its own
// it would write into the runner's.
//
//     auto& entry = scene.create("Race").addComponent<rivals::RaceEntry>();
//     entry.race = true;
//     entry.rivals = {&rival1, &rival2};
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class bot;

namespace rivals {

class RaceEntry : public eng::Component {
 public:
  bool race = false;
  std::vector<eng::Ref<bot>> rivals;

  void start() override;
};

}  // namespace rivals
