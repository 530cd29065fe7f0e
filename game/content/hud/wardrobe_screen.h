// The wardrobe screen: the girl turning in the middle of the view, three
// tabs (hair, outfit, extras), a grid of the tab's items with their price, a
// lock when the wallet cannot pay it, or what is owned and worn, the wallet,
// BUY and a close button. Tapping an item tries it on; tapping an owned one
// wears it; BUY takes the coins and wears the item tried on, and does
// nothing (the note says why) when the wallet is short. The cover's title
// and call to play step aside while it is open. Closing takes off what was
// only tried on and turns her back.
//
// Object names, for `press NAME`: WardrobeClose, WardrobeTab.hair,
// WardrobeTab.outfit, WardrobeTab.extras, WardrobeItem.<id>, WardrobeBuy;
// WardrobeCoins and WardrobeNote are its labels.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/wardrobe/catalogue.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
}  // namespace eng

namespace hud {

class wardrobeScreen : public eng::Component {
 public:
  struct Tile {
    const wardrobe::Item* item = nullptr;
    eng::Ref<eng::Object> object;
    eng::Ref<eng::Image> face;
    eng::Ref<eng::Text> state;  // price, OWNED, WEARING
    eng::Ref<eng::Object> lock;
  };
  std::vector<Tile> tiles;
  std::array<eng::Ref<eng::Image>, 3> tabFaces;  // hair, outfit, extras
  eng::Ref<eng::Text> coins;
  eng::Ref<eng::Text> note;
  eng::Ref<eng::Button> buy;
  eng::Ref<eng::Text> buyCaption;
  eng::Ref<eng::Image> buyFace;

  bool isOpen() const;
  void open();
  void close();
  void showTab(wardrobe::Kind kind);
  void press(std::string_view id);
  void buyTried();

  void update() override;

 private:
  void refresh();
  int wallet() const;
  void showCoverText(bool shown) const;
  eng::Object* turningBody() const;
  wardrobe::Kind tab_ = wardrobe::Kind::Hair;
  float turn_ = 0.0f;
  eng::quat restRotation_{1, 0, 0, 0};
  eng::Ref<eng::Object> body_;  // the body turning in the preview, while open
};

// Builds the screen, hidden, under `parent` (a canvas filling the screen).
wardrobeScreen& buildWardrobeScreen(eng::Object& parent);

}  // namespace hud
