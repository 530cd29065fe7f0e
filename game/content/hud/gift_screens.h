// The wardrobe's gifts on screen.
//
// giftBarView, on the win screen ("GiftBar"): as the screen shows, the bar
// fills from where it was to where this win took it; a bar that filled runs
// to the end and opens the reveal.
//
// giftReveal ("GiftReveal"): the item the bar gave, on her, with WEAR
// ("GiftWear": she wears it from now on) and KEEP ("GiftKeep": it stays in
// the wardrobe). When the bar paid coins instead, it says how many and
// offers only KEEP. The win panel fades out behind it; leaving the win
// without a choice keeps the gift.
//
// dailyGiftScreen ("DailyGiftScreen"): at a start with the day's gift due,
// the streak's seven days, today's coins and CLAIM ("DailyGiftClaim").
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class CanvasGroup;
class Object;
class Text;
class RectTransform;
}  // namespace eng

namespace hud {

class giftReveal : public eng::Component {
 public:
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> what;
  eng::Ref<eng::Object> wearButton;
  eng::Ref<eng::CanvasGroup> winPanel;  // faded out while the reveal shows

  bool isOpen() const;
  // Opens for the last win's gift.
  void open();
  void wear();
  void keep();

 private:
  void close();
  void showWinPanel(bool shown);
  std::string item_;
};

class giftBarView : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> fill;
  eng::Ref<eng::Text> percent;
  eng::Ref<giftReveal> reveal;
  float width = 0.0f;  // the fill's width when full

  void onEnable() override;
  void update() override;

 private:
  void show(float share);
  float from_ = 0.0f, to_ = 0.0f, at_ = 0.0f;
  bool revealWhenFull_ = false;
};

class dailyGiftScreen : public eng::Component {
 public:
  eng::Ref<eng::Text> amount;
  eng::Ref<eng::Text> dayText;
  std::array<eng::Ref<eng::Object>, 7> days;

  bool isOpen() const;
  // Opens when today's gift is due.
  void openIfDue();
  void claim();
};

// Builds the reveal and the daily screen, hidden, under `parent` (a canvas
// over the HUD), and the bar on the HUD's win screen.
void buildGiftScreens(eng::Object& parent, eng::Object& hudCanvas);

}  // namespace hud
