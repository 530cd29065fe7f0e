// adOverlay: the game's own drawing of the simulated adverts: a
// full-screen panel over everything while the ad service has a rewarded
// video or an interstitial open, saying plainly that it is a demonstration.
//
// Every frame, after the delayed calls that bring the end screens and their
// adverts, it follows the service (eng::Ads, real time), so an advert is up,
// catching touches, in the frame it opened:
//   rewarded video  a countdown of the video's length; at zero the video
//                   counts as watched (finishRewarded(true)); the close
//                   button ends it early, which fails the reward
//   interstitial    a countdown of `interstitialSeconds`, then it closes
//                   itself; the close button closes it at once; one still
//                   open when a run is in play is dropped (no completion)
// and hides the panel when nothing is open. The panel swallows touches, so
// nothing under it is pressed while an advert shows.
//
//     auto& overlay = root.addComponent<adOverlay>();
//     overlay.panel = &panel; overlay.kindText = &kind; overlay.countdownText = &count;
//     overlay.closeButton = &close;
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Ads;
class Button;
class Object;
class Text;
}  // namespace eng

class adOverlay : public eng::Component {
 public:
  eng::Ref<eng::Object> panel;
  eng::Ref<eng::Text> kindText;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::Button> closeButton;
  float interstitialSeconds = 3.0f;

  // The close button's action: ends whichever advert is open.
  void close();

  void start() override;
  void lateUpdate() override;

 private:
  void show(const char* kind, const char* countdown, double remaining);
  void hide();

  bool interstitialShown_ = false;
  double interstitialOpenedAt_ = 0.0;
};
