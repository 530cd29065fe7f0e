// colorPlatform: a gap in the track that closes only for hair of the
// platform's colour.
//
// The colour is the tag of the platform's own object: "PlatformBlue",
// "PlatformPink", "PlatformGreen" or "PlatformBlonde" open for "blue",
// "pink", "green" and "blonde" hair. When a volume tagged "Player" enters
// and the player's hair has that colour at that moment, the HUD starts its
// fast pulse run, the glass cover goes and the platform body glides to its
// resting place (local origin) at rate 4; once it is within 0.01 of resting
// height the HUD's run is stopped, on that frame and every later one. Any
// other colour does nothing, and a later entry is judged afresh.
//
//     auto& cp = gap.addComponent<colorPlatform>();   // gap tagged "PlatformPink"
//     cp.platform = &body; cp.glass = &glass;
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}  // namespace eng

class player;
class ui;

class colorPlatform : public eng::Component {
 public:
  eng::Ref<eng::Object> platform;
  bool isActive = false;
  eng::Ref<eng::Object> glass;
  eng::Ref<::player> player;
  eng::Ref<::ui> ui;

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};
