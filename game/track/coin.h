// coin: a spinning coin on the track.
//
// Waiting, it spins at 150 degrees a second. A volume tagged "Player" that
// enters it collects it: its effect is lifted out from under it and played,
// a medium pulse, 10 coins (100 for a super coin) into the wallet and the
// level's count, the HUD's counter updated, the visual shrinks to half, and
// 3 s of real time later the coin is switched off. A "Bot" volume only knocks
// it: the effect plays and it rises, but nothing is paid. Far from every
// runner it sleeps, and takes up its spin from the time it slept. Touched, it rises
// by `vertShift` spinning at 800 degrees a second and stops for good (the
// component disables itself) within 0.2 of the top.
//
// A coin counts once: a second "Player" entry into a coin she has already
// collected does nothing at all, and the effect is lifted out only once.
//
//     auto& c = coinObject.addComponent<coin>();
//     c.visual = &visual; c.coinFx = &fx; c.superCoin = true;
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}  // namespace eng

class ui;

class coin : public eng::Component {
 public:
  eng::Ref<eng::Object> visual;
  float yPos = 0.0f;
  bool isActive = true;
  eng::Ref<eng::Object> coinFx;
  eng::Ref<::ui> ui;
  bool superCoin = false;
  float vertShift = 0.0f;
  float initialVisualScale = 0.0f;

  void start() override;
  void update() override;
  void onWake(float secondsAsleep) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void releaseFx();

  static constexpr float kWaitingSpin = 150.0f;  // degrees a second
  bool collected_ = false;
  bool fxReleased_ = false;
};
