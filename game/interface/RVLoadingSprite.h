// RVLoadingSprite: on the rewarded-video button, turns its icon into a
// spinning loading sprite while no video is ready, and back when one is.
//
// A check starts when the component is switched on and on every click of
// its button: 0.1 s of real time later, a ready video restores the button
// at once; otherwise the icon shows LoadingSprite in white, spinning a turn
// every 0.5 s, until the ad service reports a loaded video. With
// HandleInteractivity the button is also unusable while waiting. Switching
// the component off ends the wait and the subscription.
//
// A sprite here is the shape an eng::Image draws (the engine's images are
// drawn in code). There is at most one subscription, and it is one-shot:
// the notification that ends the wait also unsubscribes it, so checks never
// pile up listeners and a gone component is never called.
//
//     auto& spinner = videoButton.addComponent<RVLoadingSprite>();  // finds its Button and Image
//     spinner.LoadingSprite = eng::ImageShape::Arrow;
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/services/ads.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace eng {
class Button;
}  // namespace eng

class RVLoadingSprite : public eng::Component {
 public:
  eng::ImageShape LoadingSprite = eng::ImageShape::Arrow;
  eng::Ref<eng::Image> DefaultImage;
  eng::Ref<eng::Button> RVButton;
  bool HandleInteractivity = false;

  void PrepareCheckRV();
  void DoCheckRV();
  void OnRVReady(bool success);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void unsubscribe();

  eng::TweenId _currentTween;
  std::optional<eng::ImageShape> _defaultSprite;
  eng::vec4 _defaultColor{1.0f};
  bool _suscribed = false;
  eng::Ads::Token token_ = 0;  // 0: not subscribed
};
