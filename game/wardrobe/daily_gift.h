// DailyGift: coins for the first start of each calendar day.
//
// A claim pays kCoins[streak] (the last amount once the streak is 7 days
// long) and counts the streak on. A missed day holds the streak where it
// was. One claim per date: a day on or before the last claim pays nothing,
// so turning the clock back cannot pay twice. A last claim more than
// kFarAhead days after today (a damaged store, or a clock that was years
// off) is taken as today: no claim today, the next one tomorrow. The
// calendar starts with the first level won (start()): the first gift comes
// at the first start of a later day, and a first start asks nothing.
//
// Stored: "dailyLast", the day (calendar.h) of the last claim; "dailyStreak",
// the claims counted so far (0-7; anything else loads as 0). start() and
// loading set these keys without flushing; claim() writes them with the
// wallet in one flush.
//
//     wardrobe::DailyGift daily(store, calendar::today());
//     if (daily.available()) coins = daily.claim(global::coins());
#pragma once

#include <array>

namespace eng {
class SettingsStore;
}

namespace wardrobe {

class DailyGift {
 public:
  static constexpr std::array<int, 7> kCoins{20, 30, 40, 60, 80, 100, 150};
  static constexpr int kFarAhead = 31;

  DailyGift(eng::SettingsStore& store, int today);

  bool available() const { return started_ && last_ < today_; }
  // Starts the calendar on today when it has not started; the caller's next
  // flush writes it.
  void start();
  // Days claimed in the streak, 0-7.
  int streak() const { return streak_; }
  // What the next claim pays.
  int coins() const;
  // Pays into `wallet` and writes; 0 (and nothing written) when not available.
  int claim(int& wallet);

 private:
  eng::SettingsStore& store_;
  int today_;
  int last_;
  bool started_ = false;
  int streak_ = 0;
};

}  // namespace wardrobe
