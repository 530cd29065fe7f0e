/*
 * Tracks the last claimed day and a capped streak, and pays out by comparing that day with the one
 * given at construction. Until start() or a stored day sets started_, nothing can be claimed.
 */
#include "game/wardrobe/daily_gift.h"

#include <algorithm>

#include "engine/store/settings_store.h"
#include "game/core/wallet.h"

namespace wardrobe {

namespace {
constexpr int kLongest = static_cast<int>(DailyGift::kCoins.size());
}

DailyGift::DailyGift(eng::SettingsStore& store, int today) : store_(store), today_(today), last_(today) {
  const int streak = store_.get("dailyStreak", 0);
  streak_ = streak >= 0 && streak <= kLongest ? streak : 0;
  if (!store_.has("dailyLast")) return;
  started_ = true;
  last_ = store_.get("dailyLast");
  // Written as a difference of int64s: a damaged value may be any int.
  if (static_cast<long long>(last_) - today_ > kFarAhead) {
    last_ = today_;
    store_.set("dailyLast", last_);
  }
}

void DailyGift::start() {
  if (started_) return;
  started_ = true;
  // last_ already equals today_ from the constructor, so available() stays false until a later
  // day.
  store_.set("dailyLast", today_);
}

int DailyGift::coins() const { return kCoins[static_cast<std::size_t>(std::min(streak_, kLongest - 1))]; }

int DailyGift::claim(int& wallet) {
  if (!available()) return 0;
  // Read before the streak moves: a streak of 2 pays 40, then becomes 3.
  const int paid = coins();
  wallet = wallet::add(wallet, paid);
  streak_ = std::min(streak_ + 1, kLongest);
  last_ = today_;
  store_.set("coins", wallet);
  store_.set("dailyLast", last_);
  store_.set("dailyStreak", streak_);
  store_.flush();
  return paid;
}

}  // namespace wardrobe
