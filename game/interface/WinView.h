// WinView: the win panel's bonus: the level's coins, the multiplier, and a
// rewarded video that pays the multiplied amount.
//
// Each time the panel is switched on it shows levelCollectedCoins and
// "X" m, with m the larger of 1 and global::coinMultiplicator(), makes both
// buttons usable again, and shows the video button with its companion
// (FSButton, which goes on) when a video is ready, else only NoRVButton.
// OnRVClicked (the video button's action) plays the "EndGameMultiply" video
// if one is ready; watched to the end, the coins read m x the level's coins
// (truncated) and the wallet gains (m - 1) x them (each coin was paid once
// already when collected), the amount pops and the game goes on to the next
// level when the pop ends. A failed or closed video re-enables the buttons
// and changes nothing else.
//
// The ad service is the scene's eng::Ads; the HUD's next() goes on.
//
//     auto& view = panel.addComponent<WinView>();
//     view.CoinQuantity = &coins; view.MultiplyQuantity = &multiplier;
//     view.FSButton = &noThanks; view.RVButton = &video; view.NoRVButton = &next;
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

class WinView : public eng::Component {
 public:
  eng::Ref<eng::Text> CoinQuantity;
  eng::Ref<eng::Text> MultiplyQuantity;
  eng::Ref<eng::Button> FSButton;
  eng::Ref<eng::Button> RVButton;
  eng::Ref<eng::Object> NoRVButton;

  void OnRVClicked();
  void OnRVWatched(bool success);
  void OnNextClicked();

  void onEnable() override;

 private:
  float multiplier() const;
  void setButtonsInteractable(bool interactable);
};
