// The wardrobe's economy over a settings store: the wallet's limits, buying,
// what is worn, the gift bar and the daily gift, and damaged stored values.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/store/settings_store.h"
#include "game/wardrobe/calendar.h"
#include "game/wardrobe/closet.h"
#include "game/wardrobe/daily_gift.h"
#include "game/wardrobe/gift_bar.h"
#include "game/core/wallet.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

// Keeps what each flush would have put on disk.
struct SnapshotStore final : eng::SettingsStore {
  // The preset counts as already written, so written.back() is valid before the first flush and
  // written.front() stays what the test began with.
  explicit SnapshotStore(Values preset = {}) {
    values_ = std::move(preset);
    written.push_back(values_);
  }
  bool flush() override {
    ++flushes_;
    // A full copy, so values set later do not change what an earlier flush put down.
    written.push_back(values_);
    return true;
  }
  // The store as the next start would read it: the last flush.
  SnapshotStore restarted() const { return SnapshotStore(written.back()); }
  // Oldest first. A value that was set but not flushed is missing here and is lost on a restart.
  std::vector<Values> written;
};

// A mistyped date in a test throws here, because value() on an empty optional does, instead of
// turning into some wrong day.
int day(const char* date) { return calendar::parse(date).value(); }

TEST(Wallet, NeverNegativeNeverWraps) {
  struct Case {
    int coins;
    long long gain;
    int expected;
  };
  constexpr int kMax = wallet::kMaxCoins;
  // 2147483640 + 9 does not fit an int, and 5 + LLONG_MAX not even a long long, so the sum cannot
  // simply be taken and limited afterwards. A damaged wallet counts as empty before the gain is
  // added: -100 and 30 make 30, not 0.
  for (const Case c : {Case{10, 5, 15}, Case{10, -4, 6}, Case{10, -11, 0}, Case{kMax - 2, 5, kMax}, Case{kMax, 1, kMax},
                       Case{INT_MAX, 1, kMax}, Case{2147483640, 9, kMax}, Case{-100, 0, 0}, Case{-100, 30, 30},
                       Case{5, LLONG_MAX, kMax}, Case{5, LLONG_MIN, 0}, Case{INT_MIN, INT_MIN, 0}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " + " + std::to_string(c.gain));
    EXPECT_EQ(wallet::add(c.coins, c.gain), c.expected);
  }
  EXPECT_EQ(wallet::clamp(-100), 0);
  EXPECT_EQ(wallet::clamp(INT_MAX), kMax);
  EXPECT_EQ(wallet::clamp(1234), 1234);
}

TEST(Calendar, ReadsOnlyRealDatesOfTheGamesYears) {
  EXPECT_EQ(day("1970-01-01"), 0);
  // Dates are day numbers counted from 1970-01-01, so a difference is a number of days.
  EXPECT_EQ(day("2027-01-05") - day("2027-01-04"), 1);
  EXPECT_EQ(day("2028-03-01") - day("2028-02-28"), 2) << "2028 is a leap year";
  for (const char* date : {"2027-01-04", "2028-02-29", "9999-12-31", "1970-01-01"}) {
    // Reading and writing have to be exact opposites, at both ends of the range and on a leap day
    // too.
    EXPECT_EQ(calendar::format(day(date)), date);
  }
  // Three kinds of bad input: days that do not exist, years outside 1970 to 9999, and text of the
  // wrong shape. "+027-01-04" has the right length but a sign where a digit belongs, which an
  // ordinary number reader would accept.
  for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "1969-12-31", "10000-01-01",
                          "2027-1-04", "2027/01/04", "2027-01-04 ", "+027-01-04", "2027-01-0x", "today"}) {
    EXPECT_FALSE(calendar::parse(bad)) << bad;
  }
  const int today = calendar::today();
  // Comes from the machine's clock, so just a wide range can be checked.
  EXPECT_GT(today, day("2020-01-01"));
  EXPECT_LT(today, day("9999-12-31"));
}

TEST(Closet, StartsWithTheFreeLooksOwnedAndWorn) {
  SnapshotStore store;
  const wardrobe::Closet closet(store);
  EXPECT_EQ(closet.worn(), (wardrobe::Look{"smooth", "sundress", ""}));
  // A price of 0 is what makes an item owned from the start; nothing is stored for it.
  for (const wardrobe::Item& item : wardrobe::catalogue()) EXPECT_EQ(closet.owns(item.id), item.price == 0) << item.id;
  EXPECT_EQ(closet.owned().size() + closet.unowned().size(), wardrobe::catalogue().size());
}

TEST(Closet, BuyingTakesThePriceAndWearsTheItemInOneWrite) {
  const int price = wardrobe::findItem("braids")->price;
  // The store is three coins behind the wallet. The purchase has to charge the wallet it is handed
  // and write that result, 10; charging the stored coins would leave 7.
  SnapshotStore store({{"coins", price + 7}, {"level", 4}});
  wardrobe::Closet closet(store);
  int wallet = price + 7 + 3;  // three coins picked up since the last save
  ASSERT_EQ(closet.buy("braids", wallet), wardrobe::Purchase::Bought);
  EXPECT_EQ(wallet, 10);
  EXPECT_EQ(closet.worn().hair, "braids");
  // Coins, ownership and the worn item reach the disk in a single flush, so a stop in between
  // cannot take the price without giving the item.
  ASSERT_EQ(store.flushCount(), 1);
  // Refers into `written`, so it is good until the next flush of this store adds to the list.
  const Values& written = store.written.back();
  EXPECT_EQ(written.at("coins"), 10);
  EXPECT_EQ(written.at("owned.braids"), 1);
  // What is worn is stored as a number, here 2 for the braids, and not as the item's id.
  EXPECT_EQ(written.at("worn.hair"), 2);
  EXPECT_EQ(written.at("level"), 4);

  // Reads the last flush alone, so anything the purchase had set without writing would be missing.
  SnapshotStore again = store.restarted();
  const wardrobe::Closet reloaded(again);
  EXPECT_TRUE(reloaded.owns("braids"));
  EXPECT_EQ(reloaded.worn(), (wardrobe::Look{"braids", "sundress", ""}));
}

TEST(Closet, APurchaseThatCannotBeMadeChangesNothing) {
  struct Case {
    const char* id;
    int wallet;
    wardrobe::Purchase expected;
  };
  // Taken from the catalogue, so the case of one coin too few holds whatever the glasses cost.
  const int price = wardrobe::findItem("glasses")->price;
  for (const Case c : {Case{"glasses", price - 1, wardrobe::Purchase::TooFewCoins},
                       Case{"glasses", 0, wardrobe::Purchase::TooFewCoins},
                       Case{"smooth", 1000, wardrobe::Purchase::AlreadyOwned},
                       Case{"tiara", 1000, wardrobe::Purchase::Unknown},
                       Case{"", 1000, wardrobe::Purchase::Unknown}}) {
    SCOPED_TRACE(c.id);
    SnapshotStore store({{"coins", c.wallet}});
    wardrobe::Closet closet(store);
    // A copy, because buy() takes the wallet by reference and a refused purchase has to leave it
    // as it was.
    int wallet = c.wallet;
    EXPECT_EQ(closet.buy(c.id, wallet), c.expected);
    EXPECT_EQ(wallet, c.wallet);
    EXPECT_EQ(store.flushCount(), 0);
    // Compares with the preset, to catch a value that was set but not flushed as well.
    EXPECT_EQ(store.values(), store.written.front());
    EXPECT_EQ(closet.worn(), (wardrobe::Look{"smooth", "sundress", ""}));
  }
  SnapshotStore store;
  wardrobe::Closet closet(store);
  int wallet = price;
  EXPECT_EQ(closet.buy("glasses", wallet), wardrobe::Purchase::Bought) << "exactly the price is enough";
  EXPECT_EQ(wallet, 0);
  // The wallet is empty by now, and still the answer is not TooFewCoins: ownership is checked
  // before the price.
  EXPECT_EQ(closet.buy("glasses", wallet), wardrobe::Purchase::AlreadyOwned) << "never paid twice";
}

TEST(Closet, WearsOnlyWhatIsOwnedAndTakesAnExtraOff) {
  SnapshotStore store({{"owned.scarf", 1}, {"owned.curls", 1}});
  wardrobe::Closet closet(store);
  // The gala dress is in the catalogue but not owned, the other id is in no catalogue; both are
  // refused without a write.
  EXPECT_FALSE(closet.wear("gala"));
  EXPECT_FALSE(closet.wear("nothing"));
  EXPECT_EQ(store.flushCount(), 0);
  EXPECT_TRUE(closet.wear("curls"));
  EXPECT_TRUE(closet.wear("scarf"));
  EXPECT_EQ(closet.worn(), (wardrobe::Look{"curls", "sundress", "scarf"}));
  // Taking an extra off is a successful call too, and is saved like putting it on.
  EXPECT_TRUE(closet.wear("scarf"));
  EXPECT_EQ(closet.worn().extras, "") << "the worn extra again takes it off";
  EXPECT_TRUE(closet.wear("smooth"));
  EXPECT_EQ(closet.worn().hair, "smooth");
  // One flush for each of the four accepted calls: curls, scarf on, scarf off, smooth.
  EXPECT_EQ(store.flushCount(), 4);
}

TEST(Closet, DamagedStoredValuesLoadAsTheStartingLookAndLeaveTheWalletAlone) {
  struct Case {
    const char* name;
    Values stored;
    wardrobe::Look worn;
    // What the closet should own besides the free items.
    std::set<std::string> alsoOwned;
  };
  // Ownership counts for a stored value of exactly 1. In the second row braids hold 2, so they are
  // not owned, and worn.hair 2, which names them, falls back to the smooth hair. The parts of a
  // look are judged separately: in the last row the hair is damaged, yet the gala dress stays on.
  const std::vector<Case> cases = {
      {"unknown ids", {{"owned.tiara", 1}, {"owned.", 1}, {"owned.BRAIDS", 1}}, {"smooth", "sundress", ""}, {}},
      {"owned by another value than 1", {{"owned.braids", 2}, {"owned.gala", -1}, {"worn.hair", 2}},
       {"smooth", "sundress", ""}, {}},
      {"worn but not owned", {{"worn.hair", 3}, {"worn.outfit", 6}, {"worn.extras", 2}}, {"smooth", "sundress", ""}, {}},
      {"places out of range", {{"owned.braids", 1}, {"worn.hair", 7}, {"worn.outfit", -1}, {"worn.extras", INT_MAX}},
       {"smooth", "sundress", ""}, {"braids"}},
      {"a good look beside bad keys", {{"owned.gala", 1}, {"worn.outfit", 6}, {"worn.hair", INT_MIN}},
       {"smooth", "gala", ""}, {"gala"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values stored = c.stored;
    // An unrelated value beside the damage: loading must not disturb it.
    stored["coins"] = 321;
    SnapshotStore store(stored);
    wardrobe::Closet closet(store);
    EXPECT_EQ(closet.worn(), c.worn);
    for (const wardrobe::Item& item : wardrobe::catalogue()) {
      EXPECT_EQ(closet.owns(item.id), item.price == 0 || c.alsoOwned.count(std::string(item.id)) > 0) << item.id;
    }
    EXPECT_EQ(store.get("coins"), 321);
    // Loading repairs what the closet shows but writes nothing by itself.
    EXPECT_EQ(store.flushCount(), 0);
  }
}

TEST(GiftBar, FillsAShareAWinAndGivesAnUnownedItemWhenFull) {
  SnapshotStore store;
  wardrobe::Closet closet(store);
  wardrobe::GiftBar bar(store);
  // A fixed seed, so the gifts come in the same order on each run.
  eng::Random random(5);
  int wallet = 40;
  std::vector<int> winsPerGift;
  std::set<std::string_view> given;
  int wins = 0;
  // Comes to an end because a full bar takes one item out of the unowned list, so the last checks
  // in the loop are also what keeps it finite.
  while (!closet.unowned().empty()) {
    const int left = static_cast<int>(closet.unowned().size());
    const wardrobe::Gift gift = bar.fill(closet, random, wallet);
    ++wins;
    // What goes beyond 100 is not lost but stays in the bar towards the next gift.
    EXPECT_EQ(gift.after, (gift.before + wardrobe::GiftBar::kShare) % 100);
    EXPECT_EQ(store.get("giftBar"), gift.after);
    if (!gift.full) {
      EXPECT_EQ(gift.item, nullptr);
      continue;
    }
    ASSERT_NE(gift.item, nullptr);
    // insert() reports false for an id that is already in the set, so a repeated gift shows up
    // here.
    EXPECT_TRUE(given.insert(gift.item->id).second) << "given twice: " << gift.item->id;
    EXPECT_TRUE(closet.owns(gift.item->id));
    // The item is set in the store at once, though not flushed, as the count after the loop shows.
    EXPECT_EQ(store.get("owned." + std::string(gift.item->id)), 1);
    EXPECT_EQ(static_cast<int>(closet.unowned().size()), left - 1);
    winsPerGift.push_back(wins);
    wins = 0;
  }
  EXPECT_EQ(wallet, 40) << "items are given, not sold";
  EXPECT_EQ(store.flushCount(), 0) << "the win's own save writes the bar";
  // The part carried over makes the number of wins vary between gifts.
  for (const int n : winsPerGift) EXPECT_TRUE(n == 3 || n == 4) << n;

  // Everything owned: a full bar pays coins.
  int gifts = 0;
  // The loop above stopped right after a full bar, so just the carried part is left, and four more
  // wins fill the bar exactly once.
  for (int i = 0; i < 4; ++i) {
    const wardrobe::Gift gift = bar.fill(closet, random, wallet);
    if (!gift.full) continue;
    ++gifts;
    EXPECT_EQ(gift.item, nullptr);
    EXPECT_EQ(gift.coins, wardrobe::GiftBar::kCoinsWhenAllOwned);
  }
  EXPECT_EQ(gifts, 1);
  EXPECT_EQ(wallet, 40 + wardrobe::GiftBar::kCoinsWhenAllOwned);
  // The coins go into the store together with the wallet, so a later flush saves the same amount.
  EXPECT_EQ(store.get("coins"), wallet);
}

TEST(GiftBar, GivesDifferentItemsForDifferentLuck) {
  std::set<std::string_view> first;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // At 99 the first fill completes the bar, so there is an item to read below without a check
    // for null.
    SnapshotStore store({{"giftBar", 99}});
    wardrobe::Closet closet(store);
    wardrobe::GiftBar bar(store);
    eng::Random random(seed);
    int wallet = 0;
    first.insert(bar.fill(closet, random, wallet).item->id);
  }
  // More than five different items from twenty seeds: enough to rule out a fixed order, with room
  // for repeats.
  EXPECT_GT(first.size(), 5u);
}

TEST(GiftBar, DamagedStoredBarLoadsEmpty) {
  struct Case {
    int stored;
    int loaded;
  };
  // A stored bar is valid from 0 to 99. Even 100 counts as damage, since a fill that reaches 100
  // starts over from the remainder and does not store it.
  for (const Case c : {Case{-1, 0}, Case{INT_MIN, 0}, Case{100, 0}, Case{1000000, 0}, Case{0, 0}, Case{99, 99}, Case{45, 45}}) {
    SnapshotStore store({{"giftBar", c.stored}, {"coins", 77}});
    EXPECT_EQ(wardrobe::GiftBar(store).percent(), c.loaded) << c.stored;
    EXPECT_EQ(store.get("coins"), 77);
  }
}

// A player's days in order: what each start offers and pays.
TEST(DailyGift, PaysOncePerDateAndHoldsTheStreakOverMissedDays) {
  // Seven amounts, for a streak of one to seven days, at places 0 to 6.
  const auto& pay = wardrobe::DailyGift::kCoins;
  struct Start {
    const char* date;
    int paid;  // 0: no gift that day
    int streak;
  };
  // Each row is a new start of the game reading what the row before it wrote. On going back to
  // 2027-01-08, the later claim of 2027-01-09 has to be kept, or the return to that day would pay
  // twice. The streak stops at 7, so later days stay on the last amount.
  const std::vector<Start> days = {
      {"2027-01-03", 0, 0},       // the first start, no level won yet
      {"2027-01-04", 0, 0},       // a level won: the calendar starts
      {"2027-01-04", 0, 0},       // the same day again
      {"2027-01-05", pay[0], 1},  // the next day
      {"2027-01-05", 0, 1},       // started again that day
      {"2027-01-06", pay[1], 2},
      {"2027-01-09", pay[2], 3},  // two days skipped: the streak holds
      {"2027-01-08", 0, 3},       // the clock went back
      {"2027-01-09", 0, 3},       // and forward again to the day claimed
      {"2027-01-10", pay[3], 4},
      {"2027-01-11", pay[4], 5},
      {"2027-01-12", pay[5], 6},
      {"2027-01-13", pay[6], 7},
      {"2027-01-14", pay[6], 7},  // past the seventh day, the seventh day's gift
      {"2027-03-01", pay[6], 7},
  };
  SnapshotStore store({{"coins", 5}});
  {
    const wardrobe::DailyGift first(store, day("2027-01-03"));
    EXPECT_EQ(store.values(), (Values{{"coins", 5}})) << "a first start sets nothing";
  }
  int wallet = 5;
  for (const Start& s : days) {
    SCOPED_TRACE(s.date);
    // A new store from the last flush, as a closed and reopened game would have it.
    SnapshotStore restarted = store.restarted();
    wardrobe::DailyGift daily(restarted, day(s.date));
    // Applies to both rows of that date, so a second start() on the same day must change nothing.
    if (std::string_view(s.date) == "2027-01-04") daily.start();
    EXPECT_EQ(daily.available(), s.paid > 0);
    if (daily.available()) {
      EXPECT_EQ(daily.coins(), s.paid);
    }
    const int before = wallet;
    // Claimed on days without a gift as well: the call then returns 0 and leaves the wallet and
    // the streak alone.
    EXPECT_EQ(daily.claim(wallet), s.paid);
    EXPECT_EQ(wallet, before + s.paid);
    EXPECT_EQ(daily.claim(wallet), 0) << "never two claims in one start";
    EXPECT_EQ(daily.streak(), s.streak);
    if (s.paid > 0) {
      // Checked before the flush at the end of the loop, so it is claim() itself that has written
      // the coins.
      EXPECT_EQ(restarted.written.back().at("coins"), wallet) << "the wallet is written with the claim";
    }
    store = std::move(restarted);
    // Carries over values that were set without being written, such as the calendar's first day;
    // the next row reads nothing but the last flush.
    store.flush();  // what the start's other saves would write
  }
}

TEST(DailyGift, AFarFutureOrDamagedDateIsTakenAsToday) {
  struct Case {
    const char* name;
    Values stored;
    bool availableToday;
    int streak;
  };
  const int today = day("2027-01-04");
  // The smallest int is there because today minus INT_MIN does not fit an int, so the days cannot
  // just be subtracted. A streak beyond belief, a million or below zero, loads as 0 without
  // costing the player today's gift.
  const std::vector<Case> cases = {
      {"year 9999", {{"dailyLast", day("9999-12-31")}, {"dailyStreak", 3}}, false, 3},
      {"the largest int", {{"dailyLast", INT_MAX}}, false, 0},
      {"a month ahead: a clock that went back", {{"dailyLast", today + 31}}, false, 0},
      {"the smallest int", {{"dailyLast", INT_MIN}, {"dailyStreak", 2}}, true, 2},
      {"a streak of a million", {{"dailyLast", today - 1}, {"dailyStreak", 1000000}}, true, 0},
      {"a negative streak", {{"dailyLast", today - 1}, {"dailyStreak", -3}}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values stored = c.stored;
    stored["coins"] = 9;
    SnapshotStore store(stored);
    const wardrobe::DailyGift daily(store, today);
    EXPECT_EQ(daily.available(), c.availableToday);
    EXPECT_EQ(daily.streak(), c.streak);
    // The damaged dates and streaks must not spill over into the wallet.
    EXPECT_EQ(store.get("coins"), 9);
  }
  // Taken as today, the far date does not stop tomorrow's gift.
  SnapshotStore store({{"dailyLast", day("9999-12-31")}});
  { const wardrobe::DailyGift daily(store, today); }
  // Puts the date as the load left it into the snapshot that restarted() reads.
  store.flush();
  SnapshotStore tomorrow = store.restarted();
  // With today in place of the year 9999, one day later is enough. Had the stored date been kept,
  // the gift would have stayed away until then.
  EXPECT_TRUE(wardrobe::DailyGift(tomorrow, today + 1).available());
}

}  // namespace
