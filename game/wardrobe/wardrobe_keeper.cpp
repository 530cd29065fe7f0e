/*
 * Ties the closet, gift bar and daily gift to the running scene, all three over one settings
 * store. A win seen in update fills the bar and starts the daily calendar; the screens' calls try
 * on, buy, wear or claim. An item being tried lives only in tried_ and is laid over the worn look
 * by shown(), so nothing is saved until it is bought or worn. Changes of look reach the models
 * through dress(), and coin changes reach the HUD through showCoins().
 */
#include "game/wardrobe/wardrobe_keeper.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/interface/ui.h"

wardrobeKeeper::wardrobeKeeper(int today) : today_(today) {}

wardrobeKeeper* wardrobeKeeper::in(eng::Scene& scene) { return gameContext(scene).single<wardrobeKeeper>().get(); }

void wardrobeKeeper::awake() {
  // Only the keeper that gets the claim builds its parts; another destroys its object and returns
  // with closet_ still null.
  if (!gameContext(scene()).single<wardrobeKeeper>().claim(*this)) {
    scene().destroy(object());
    return;
  }
  eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  // Without a store system the keeper's own store stands in, so the three parts always have one to
  // refer to.
  eng::SettingsStore& s = store ? *store : ownStore_;
  closet_ = std::make_unique<wardrobe::Closet>(s);
  giftBar_ = std::make_unique<wardrobe::GiftBar>(s);
  daily_ = std::make_unique<wardrobe::DailyGift>(s, today_);
}

void wardrobeKeeper::update() {
  if (!closet_) return;  // a second keeper, on its way out
  const bool won = game().gameStatus == status::win;
  // Acts only on the change into win; the status can hold for many frames, and each would
  // otherwise fill the bar again.
  if (won && !won_) onWin();
  won_ = won;
}

void wardrobeKeeper::onWin() {
  lastGift_ = giftBar_->fill(*closet_, random(), game().coins);
  daily_->start();
  if (lastGift_.item) track("gift bar", "item", std::string(lastGift_.item->id));
  if (lastGift_.coins > 0) {
    track("gift bar", "coins", lastGift_.coins);
    showCoins();
  }
}

void wardrobeKeeper::onDestroy() { gameContext(scene()).single<wardrobeKeeper>().release(*this); }

void wardrobeKeeper::setDresser(std::function<void(const wardrobe::Look&)> dresser) {
  // Dresses at once, so a dresser set after awake() need not wait for the next change of look.
  dresser_ = std::move(dresser);
  dress();
}

wardrobe::Look wardrobeKeeper::shown() const {
  const wardrobe::Item* item = wardrobe::findItem(tried_);
  return item ? wardrobe::Closet::with(closet_->worn(), *item) : closet_->worn();
}

void wardrobeKeeper::tryOn(std::string_view id) {
  const wardrobe::Item* item = wardrobe::findItem(id);
  if (!item) return;
  if (closet_->owns(id)) {
    // What is tried on in another kind stays on to be seen with it.
    const wardrobe::Item* tried = wardrobe::findItem(tried_);
    // Trying "gala" and then choosing the owned "sundress" must drop "gala", or shown() would keep
    // laying it over the new choice.
    if (tried && tried->kind == item->kind) tried_.clear();
    closet_->wear(id);
  } else {
    tried_ = std::string(id);
  }
  dress();
}

void wardrobeKeeper::preview(std::string_view id) {
  if (!wardrobe::findItem(id)) return;
  tried_ = std::string(id);
  dress();
}

void wardrobeKeeper::stopTrying() {
  tried_.clear();
  dress();
}

wardrobe::Purchase wardrobeKeeper::buyTried() {
  const wardrobe::Purchase result = closet_->buy(tried_, game().coins);
  // Any other result leaves tried_ alone, so the item stays on show after a refusal for too few
  // coins.
  if (result != wardrobe::Purchase::Bought) return result;
  const wardrobe::Item* item = wardrobe::findItem(tried_);
  nlohmann::json fields;
  fields["item"] = std::string(item->id);
  fields["price"] = item->price;
  track("wardrobe purchase", std::move(fields));
  tried_.clear();
  showCoins();
  dress();
  return result;
}

bool wardrobeKeeper::wear(std::string_view id) {
  if (!closet_->owns(id)) return false;
  // Wearing is a choice made: the worn extra is not taken off by it.
  if (closet_->worn().extras != id) closet_->wear(id);
  tried_.clear();
  dress();
  return true;
}

int wardrobeKeeper::claimDaily() {
  // Read before claim(), which advances the streak; the event then reports the day just claimed,
  // so 2 before the claim is sent as 3.
  const int streak = daily_->streak();
  const int paid = daily_->claim(game().coins);
  if (paid == 0) return 0;
  nlohmann::json fields;
  fields["coins"] = paid;
  fields["streak"] = streak + 1;
  track("daily gift", std::move(fields));
  showCoins();
  return paid;
}

GlobalFields& wardrobeKeeper::game() const { return gameContext(scene()).global; }

void wardrobeKeeper::showCoins() {
  if (ui* hud = gameContext(scene()).single<ui>().get()) hud->setCoins(game().coins);
}

void wardrobeKeeper::dress() {
  // Either half may be absent: no dresser has been set yet, or one was set before awake() built
  // the closet.
  if (dresser_ && closet_) dresser_(shown());
}

void wardrobeKeeper::track(const std::string& event, const char* field, nlohmann::json value) {
  nlohmann::json fields;
  fields[field] = std::move(value);
  track(event, std::move(fields));
}

void wardrobeKeeper::track(const std::string& event, nlohmann::json fields) {
  // Without an analytics system the event is dropped and play goes on.
  if (auto* analytics = scene().system<eng::Analytics>()) analytics->event(event, std::move(fields));
}
