/*
 * Checks the analytics service through its two outputs, the list of events held in memory and the
 * JSON lines file in its folder. The tests that touch the disk work in a temporary folder of their
 * own, which they remove at the end. Event times come from an eng::Time that the test sets by
 * hand, so they can be compared as plain numbers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"

namespace fs = std::filesystem;

namespace {

// Clears what an earlier run left but does not create the folder; the process id and the name keep
// concurrent runs and tests apart.
fs::path freshDir(const char* name) {
  fs::path p = fs::temp_directory_path() / ("tresses-analytics-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(p);
  return p;
}

// A file that cannot be opened gives an empty list, while a line that is not valid JSON throws and
// fails the test.
std::vector<nlohmann::json> readLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace

TEST(Analytics, AppendsOneJsonLinePerEventInANewFolder) {
  const fs::path dir = freshDir("lines") / "nested";
  eng::Time time;
  {
    // The block ends this instance before the next one opens the same file, as between two runs of
    // the game.
    eng::Analytics a(dir.string(), &time);
    time.time = 0.05;
    a.gameStarted("1");
    time.time = 9.0;
    a.gameFinished(false, 12.0f, "1");
  }
  {
    eng::Analytics again(dir.string(), &time);  // a later run appends
    again.gameStarted("2");
  }
  const auto lines = readLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "game started");
  EXPECT_EQ(lines[0]["level"], "1");
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.05);
  EXPECT_EQ(lines[1]["event"], "game finished");
  EXPECT_EQ(lines[1]["levelComplete"], false);
  EXPECT_EQ(lines[1]["score"], 12.0);
  EXPECT_EQ(lines[2]["level"], "2");
  // dir is the nested folder, so its parent is what has to go.
  fs::remove_all(dir.parent_path());
}

TEST(Analytics, AnEventByNameCarriesItsFieldsAndTheTime) {
  eng::Time time;
  time.time = 3.5;
  eng::Analytics a("", &time);
  a.event("wardrobe purchase", {{"item", "braids"}, {"price", 2600}});
  a.event("daily gift", nlohmann::json());  // no fields: the name and the time
  a.event("odd", {{"event", "a field may not rename it"}});
  ASSERT_EQ(a.events().size(), 3u);
  EXPECT_EQ(a.events()[0], (nlohmann::json{{"event", "wardrobe purchase"}, {"item", "braids"}, {"price", 2600}, {"time", 3.5}}));
  EXPECT_EQ(a.events()[1], (nlohmann::json{{"event", "daily gift"}, {"time", 3.5}}));
  EXPECT_EQ(a.events()[2]["event"], "odd");
}

TEST(Analytics, ConsentGateDropsEventsWhole) {
  const fs::path dir = freshDir("consent");
  eng::Analytics a(dir.string());
  a.setCollectionAllowed(false);
  a.gameStarted("4");
  EXPECT_TRUE(a.events().empty());
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
  a.setCollectionAllowed(true);
  a.gameStarted("4");
  // One, not two: the event refused earlier was dropped, not held back until consent came.
  EXPECT_EQ(a.events().size(), 1u);
  fs::remove_all(dir);
}

TEST(Analytics, UnwritableFolderKeepsEventsAndSaysSoOnce) {
  const fs::path base = freshDir("blocked");
  fs::create_directories(base);
  std::ofstream(base / "file") << "x";  // a file where the folder should be
  // Built before the capture starts, so the count below covers only what the two events log.
  eng::Analytics a((base / "file").string());
  eng::setLogEcho(false);
  eng::startLogCapture();
  a.gameStarted("1");
  a.gameStarted("2");
  const auto lines = eng::capturedLog();
  eng::stopLogCapture();
  // The echo is a global setting, so it is put back for the tests that follow in this process.
  eng::setLogEcho(true);
  EXPECT_EQ(a.events().size(), 2u);
  EXPECT_EQ(lines.size(), 1u);
  fs::remove_all(base);
}
