// The wardrobe as a player lives it: buying survives a restart and a kill,
// the gift bar fills on wins only, and the daily gift's screen comes and goes
// by the date.
#include <chrono>
#include <csignal>
#include <map>
#include <random>

#include "engine/ui/text.h"
#include "game/content/looks/wear_look.h"
#include "game/core/names.h"
#include "game/wardrobe/calendar.h"
#include "game/wardrobe/catalogue.h"
#include "game/wardrobe/daily_gift.h"
#include "game/wardrobe/gift_bar.h"
#include "tests/scenario/program_fixture.h"
#include "tests/scenario/scenario_fixture.h"

namespace fs = std::filesystem;

namespace {

// Open the wardrobe, try braids on and buy them.
const char* kBuyBraids =
    "0.3 press WardrobeButton\n0.5 press WardrobeTab.hair\n0.7 press WardrobeItem.braids\n0.9 press WardrobeBuy\n";

int price(const char* id) { return wardrobe::findItem(id)->price; }

struct Install {
  fs::path dir = testgame::freshDir("wardrobe");
  explicit Install(int coins) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.txt") << "coins=" << coins << "\n";
    std::ofstream(dir / "level.json") << testgame::level();
    std::ofstream(dir / "buy.txt") << kBuyBraids;
  }
  ~Install() { fs::remove_all(dir); }
  std::vector<std::string> args(const char* script, const char* seconds) const {
    std::vector<std::string> a = {"--headless", "--levels", (dir / "level.json").string(), "--data-dir",
                                  (dir / "data").string(), "--ads", "never", "--seconds", seconds,
                                  "--date", "2027-01-04", "--report", (dir / "report.json").string()};
    if (*script) {
      a.push_back("--input");
      a.push_back((dir / script).string());
    }
    return a;
  }
  std::map<std::string, int, std::less<>> stored() const {
    std::map<std::string, int, std::less<>> values;
    EXPECT_TRUE(eng::FileStore::parse(program::readText(dir / "data" / "settings.txt"), values));
    return values;
  }
};

}  // namespace

TEST(WardrobeSession, BoughtBraidsAreStillWornAfterARestart) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  Install install(price("braids") + 40);
  ASSERT_EQ(program::run(install.args("buy.txt", "1.5")), 0);
  auto report = program::readJson(install.dir / "report.json");
  EXPECT_EQ(report["coins"], 40);
  EXPECT_EQ(report["wardrobe"]["worn"]["hair"], "braids");
  bool told = false;
  for (const auto& e : report["analytics"]) {
    told |= e["event"] == "wardrobe purchase" && e["item"] == "braids" && e["price"] == price("braids");
  }
  EXPECT_TRUE(told) << report["analytics"];

  ASSERT_EQ(program::run(install.args("", "0.5")), 0);
  report = program::readJson(install.dir / "report.json");
  EXPECT_EQ(report["coins"], 40);
  EXPECT_EQ(report["wardrobe"]["worn"]["hair"], "braids");
  EXPECT_EQ(report["wardrobe"]["owned"], nlohmann::json({"smooth", "braids", "sundress"}));
  EXPECT_EQ(report["wardrobe"]["catalogue"].size(), wardrobe::catalogue().size());
  EXPECT_EQ(report["wardrobe"]["catalogue"][1], nlohmann::json({{"id", "braids"}, {"kind", "hair"}, {"price", price("braids")}}));
}

TEST(WardrobeSession, TooFewCoinsBuyNothing) {
  scenario::Session run({testgame::level()}, kBuyBraids, {{"coins", price("braids") - 1}});
  const auto r = run.until(1.5);
  EXPECT_EQ(r["coins"], price("braids") - 1);
  EXPECT_EQ(r["wardrobe"]["worn"]["hair"], "smooth");
  EXPECT_EQ(r["wardrobe"]["owned"].size(), 2u);
  EXPECT_EQ(r["gameStatus"], "cover") << "no press of the wardrobe started the run";
  EXPECT_FALSE(run.store->has("owned.braids"));

  // The screen says so: the note, and a lock on what the wallet cannot pay.
  eng::Object* screen = run.engine->scene().findIncludingInactive("WardrobeScreen");
  ASSERT_NE(screen, nullptr);
  const auto* note = screen->find("WardrobePanel/WardrobeNote")->getComponent<eng::Text>();
  EXPECT_EQ(note->text(), "NOT ENOUGH COINS: 1 MORE");
  for (const char* id : {"braids", "bubbles", "smooth"}) {
    const eng::Object* lock = screen->find(std::string("WardrobePanel/WardrobeItem.") + id + "/Lock");
    ASSERT_NE(lock, nullptr) << id;
    EXPECT_EQ(lock->activeSelf(), std::string_view(id) != "smooth") << id;
  }
}

// What she shows is what the runner wears: a tried item with the worn ones
// (an owned item of another kind tapped meanwhile), back to the worn look at close.
TEST(WardrobeSession, AnOwnedItemIsWornAtATapAndWhatWasOnlyTriedComesOffAtClose) {
  scenario::Session run({testgame::level()},
                        "0.3 press WardrobeButton\n0.4 press WardrobeItem.curls\n0.5 press WardrobeItem.braids\n"
                        "0.6 press WardrobeTab.extras\n0.7 press WardrobeItem.scarf\n0.9 press WardrobeClose\n",
                        {{"coins", 10000}, {"owned.curls", 1}, {"owned.scarf", 1}, {"owned.gala", 1}, {"worn.outfit", 6}});
  eng::Object* runner = run.engine->scene().findIncludingInactive(objectName::PlayerPivot);
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(lookOf(*runner), (wardrobe::Look{"smooth", "gala", ""})) << "she starts in the stored look";
  auto r = run.until(0.45);
  EXPECT_EQ(r["wardrobe"]["worn"]["hair"], "curls");
  EXPECT_EQ(run.store->get("worn.hair"), 4) << "worn at the tap, and written";
  EXPECT_EQ(lookOf(*runner).hair, "curls");
  r = run.until(0.8);
  EXPECT_EQ(lookOf(*runner), (wardrobe::Look{"braids", "gala", "scarf"})) << "braids tried on with the scarf put on";
  EXPECT_EQ(r["wardrobe"]["worn"], nlohmann::json({{"hair", "curls"}, {"outfit", "gala"}, {"extras", "scarf"}}));
  r = run.until(1.2);
  EXPECT_EQ(lookOf(*runner), (wardrobe::Look{"curls", "gala", "scarf"})) << "braids were only tried on";
  EXPECT_EQ(r["coins"], 10000);
  EXPECT_EQ(r["gameStatus"], "cover");
  eng::Object* screen = run.engine->scene().findIncludingInactive("WardrobeScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->activeSelf());
}

// SIGKILL at random moments around the purchase: the file always holds the
// wallet before with no braids, or the wallet after with them.
TEST(WardrobeSession, KilledDuringAPurchaseNothingIsLostOrGainedUnpaid) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const int before = price("braids") + 40;
  Install install(before);
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(program::run(install.args("buy.txt", "1.2")), 0);
  const auto runMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
  std::mt19937 random(29);
  // Up to twice a whole run: a loaded machine starts the program later than
  // the timed run did. Past 60 kills it goes on until both sides are seen.
  std::uniform_int_distribution<int> delayMs(0, std::max(1, 2 * static_cast<int>(runMs.count())));
  int bought = 0, notBought = 0;
  for (int run = 0; run < 60 || (run < 200 && (bought == 0 || notBought == 0)); ++run) {
    std::ofstream(install.dir / "data" / "settings.txt", std::ios::trunc) << "coins=" << before << "\n";
    program::Process p(install.args("buy.txt", "1000000"));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(p.pid, SIGKILL);
    p.wait();
    const auto values = install.stored();
    SCOPED_TRACE("run " + std::to_string(run));
    const bool owned = values.count("owned.braids") && values.at("owned.braids") == 1;
    EXPECT_EQ(values.at("coins"), owned ? 40 : before);
    ++(owned ? bought : notBought);
  }
  EXPECT_GT(bought, 0) << "some kills come after the purchase";
  EXPECT_GT(notBought, 0) << "and some before it";
}

// Eight coins down the middle; the finish line at 18 and the tower at 24.
std::string shortLevel() {
  return testgame::level(R"({"kind": "FinishSector", "position": [7, 8.8, 5], "Multiplicator": 2})", 18.0f);
}

// A loss fills nothing; a win adds its share, and a bar that fills gives an
// item and shows it; a script that presses Next goes on past it, as before.
TEST(WardrobeSession, TheGiftBarFillsOnWinsOnlyAndRevealsItsGift) {
  scenario::Session run({shortLevel(), shortLevel()}, "0.3 tap 540 900\n6 touch 540 900\n10 release\n12.6 press Next\n",
                        {{"giftBar", 80}});
  run.until(0.2);
  global::gameStatus() = status::die;
  auto r = run.until(0.25);
  EXPECT_DOUBLE_EQ(r["wardrobe"]["giftBar"].get<double>(), 0.8);
  global::gameStatus() = status::cover;
  r = run.until(12.5);
  ASSERT_EQ(r["gameStatus"], "win");
  EXPECT_DOUBLE_EQ(r["wardrobe"]["giftBar"].get<double>(), (80 + wardrobe::GiftBar::kShare - 100) / 100.0);
  ASSERT_EQ(r["wardrobe"]["owned"].size(), 3u) << "the full bar gave an item";
  const eng::FileStore onDisk((run.dir / "data").string());
  EXPECT_EQ(onDisk.get("giftBar"), 80 + wardrobe::GiftBar::kShare - 100) << "written with the win";
  EXPECT_EQ(onDisk.get("loopLevel"), 2);
  int given = 0;
  for (const auto& [key, value] : onDisk.values()) given += key.rfind("owned.", 0) == 0 && value == 1;
  EXPECT_EQ(given, 1) << "the gift is on disk with the win";
  eng::Object* reveal = run.engine->scene().findIncludingInactive("GiftReveal");
  ASSERT_NE(reveal, nullptr);
  EXPECT_TRUE(reveal->activeSelf()) << "the reveal shows the gift";
  bool told = false;
  for (const auto& e : r["analytics"]) told |= e["event"] == "gift bar";
  EXPECT_TRUE(told);

  // A script's Next goes on past the reveal; the gift is kept, not worn.
  r = run.until(13.0);
  EXPECT_EQ(r["gameStatus"], "play");
  EXPECT_FALSE(reveal->activeSelf());
  EXPECT_EQ(r["wardrobe"]["owned"].size(), 3u);
  EXPECT_EQ(r["wardrobe"]["worn"], nlohmann::json({{"hair", "smooth"}, {"outfit", "sundress"}, {"extras", ""}}));
}

TEST(WardrobeSession, TheDailyGiftOpensOnANewDayAndIsClaimedOnce) {
  if (!fs::exists(program::path())) GTEST_SKIP() << "the program is not built";
  const int today = calendar::parse("2027-01-04").value();
  struct Case {
    const char* name;
    std::string stored;
    int paid;  // 0: no screen
  };
  const std::vector<Case> cases = {
      {"a first start", "", 0},
      {"claimed yesterday, two days in", "dailyLast=" + std::to_string(today - 1) + "\ndailyStreak=2\n",
       wardrobe::DailyGift::kCoins[2]},
      {"claimed today", "dailyLast=" + std::to_string(today) + "\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install install(100);
    std::ofstream(install.dir / "data" / "settings.txt", std::ios::app) << c.stored;
    ASSERT_EQ(program::run(install.args("", "0.5")), 0);
    auto r = program::readJson(install.dir / "report.json");
    EXPECT_EQ(r["dailyGiftOpen"], c.paid > 0);
    EXPECT_EQ(r["gameStatus"], "cover");

    std::ofstream(install.dir / "claim.txt") << "0.4 press DailyGiftClaim\n0.8 tap 540 900\n";
    ASSERT_EQ(program::run(install.args("claim.txt", "1.5")), 0);
    r = program::readJson(install.dir / "report.json");
    EXPECT_EQ(r["dailyGiftOpen"], false);
    EXPECT_EQ(r["gameStatus"], "play") << "once claimed, a tap starts the run";
    EXPECT_GE(r["coins"].get<int>(), 100 + c.paid);
    EXPECT_EQ(install.stored().at("coins"), 100 + c.paid) << "the claim's coins are saved at once";

    ASSERT_EQ(program::run(install.args("", "0.5")), 0);
    EXPECT_EQ(program::readJson(install.dir / "report.json")["dailyGiftOpen"], false) << "one claim a day";
  }
}
