// wardrobeKeeper: the wardrobe of a game, on the object "Wardrobe"; one a
// game, registered in its context (game/core/game_context.h) as its single
// instance: a second one removes itself as it is created.
//
// Holds the closet (owned and worn items), the gift bar and the daily gift
// over the scene's settings store, for the screens, the report and the
// runner. What she shows is what she wears, or the item being tried on in
// the wardrobe screen; every change of it goes to the dresser the game's
// content sets (it dresses the runner, whom the tower's girl follows). At each won level (the game status turns "win")
// it fills the gift bar and starts the daily calendar; the win's own save
// writes both. Purchases and gifts go to analytics as events (which drop
// them without consent):
//     {"event":"wardrobe purchase","item":"braids","price":2600}
//     {"event":"gift bar","item":"curls"}   or   {"event":"gift bar","coins":250}
//     {"event":"daily gift","coins":30,"streak":2}
//
//     if (wardrobeKeeper* w = wardrobeKeeper::in(scene)) w->tryOn("braids");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/store/settings_store.h"
#include "game/wardrobe/closet.h"
#include "game/wardrobe/daily_gift.h"
#include "game/wardrobe/gift_bar.h"

struct GlobalFields;

class wardrobeKeeper : public eng::Component {
 public:
  // `today`: the calendar day (game/wardrobe/calendar.h) the daily gift counts.
  explicit wardrobeKeeper(int today);
  // The keeper of the game `scene` holds; null when it has none.
  static wardrobeKeeper* in(eng::Scene& scene);

  const wardrobe::Closet& closet() const { return *closet_; }
  const wardrobe::GiftBar& giftBar() const { return *giftBar_; }
  const wardrobe::DailyGift& daily() const { return *daily_; }
  // What the last won level's share of the bar did.
  const wardrobe::Gift& lastGift() const { return lastGift_; }

  // The item tried on ("" for none) and the look she shows with it.
  std::string_view tried() const { return tried_; }
  wardrobe::Look shown() const;
  // Who dresses her in what she shows: called at once, and at every change.
  void setDresser(std::function<void(const wardrobe::Look&)> dresser);
  // Tries an item on: owned, it is worn at once (an item of another kind
  // tried on stays on); not owned, she only shows it, in place of what was
  // tried before.
  void tryOn(std::string_view id);
  // Shows an item on her without wearing it (a gift's reveal).
  void preview(std::string_view id);
  // Back to what she wears.
  void stopTrying();
  // Buys the item tried on with the game's wallet and wears it.
  wardrobe::Purchase buyTried();
  // Wears an owned item (the reveal's WEAR).
  bool wear(std::string_view id);
  // Claims the daily gift into the wallet; the coins paid (0 when none is due).
  int claimDaily();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // This game's shared fields: the wallet and the status.
  GlobalFields& game() const;
  void showCoins();
  void dress();
  void track(const std::string& event, nlohmann::json fields);
  void track(const std::string& event, const char* field, nlohmann::json value);
  void onWin();

  int today_;
  eng::SettingsStore ownStore_;  // for a scene without a store (tests)
  std::unique_ptr<wardrobe::Closet> closet_;
  std::unique_ptr<wardrobe::GiftBar> giftBar_;
  std::unique_ptr<wardrobe::DailyGift> daily_;
  std::function<void(const wardrobe::Look&)> dresser_;
  wardrobe::Gift lastGift_;
  std::string tried_;
  bool won_ = false;  // the status was "win" last frame
};
