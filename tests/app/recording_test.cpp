// A window's recording: frames of wall time, a stall and a resize among them, replayed
// headless with the command its first line gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_io.h"
#include "app/recording.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/store/settings_store.h"
#include "game/wardrobe/calendar.h"

namespace fs = std::filesystem;

namespace {

// An unreadable file gives an empty text, so it shows up as a failed comparison in the test.
std::string readText(const fs::path& file) { return eng::readFile(file.string()).value_or(""); }

// The value after `option` in the command line `line`.
std::string valueOf(const std::string& line, const std::string& option) {
  // The spaces on both sides match the option as a whole word. In "x --seed 7 --race" the match is
  // at 1 and the value starts at 1 + 6 + 2 = 9.
  const std::size_t at = line.find(" " + option + " ");
  if (at == std::string::npos) return "";
  const std::size_t from = at + option.size() + 2;
  // With no further space the length becomes larger than what is left, and substr stops at the end
  // of the line. A quoted value with spaces would be cut short, so the test looks for --levels as
  // a whole piece of text instead.
  return line.substr(from, line.find(' ', from) - from);
}

}  // namespace

TEST(Recording, AWindowsStallAndResizeAreRecordedAsTheGameRanThemAndReplay) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tresses-recording-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "run.txt";

  eng::SettingsStore store;
  eng::Engine window({}, store);
  Options options;  // a window's: consent applies
  options.seed = 7;
  options.race = true;
  options.levelsPath = "/levels of mine/it's.json";
  RunRecording recording(window);
  recording.start(file.string(), options);
  const double longest = window.scene().time().maximumDeltaTime;
  // 60 Hz frames, an 11.5 s suspend, a touch across it, and a slow frame.
  const double wall[] = {1.0 / 60, 1.0 / 60, 11.5, 1.0 / 60, 0.25, 1.0 / 60};
  // Input and resizing come before the frame they belong to, as in a window's loop. The touch goes
  // down in frame 1, is held through the 11.5 s stall of frame 2 and is let go in frame 3.
  for (int i = 0; i < 6; ++i) {
    if (i == 1) window.input().touchDown(0, eng::vec2(100, 200));
    if (i == 3) window.input().touchUp(0, eng::vec2(100, 200));
    if (i == 4) window.setScreenSize(720, 1280);  // the player resizes the window
    // The frame is run with the time returned here, not the wall time: the stall counts only as
    // the longest step allowed.
    const double counted = recording.frameStarts(wall[i]);
    EXPECT_EQ(counted, std::min(wall[i], longest)) << "frame " << i;
    window.frame(counted);
  }
  ASSERT_TRUE(recording.close());

  const std::string text = readText(file);
  const std::string header = text.substr(0, text.find('\n'));
  EXPECT_EQ(valueOf(header, "--seed"), "7");
  EXPECT_NE(header.find(" --race"), std::string::npos) << header;
  // A shell has no escape inside single quotes, so the quote in "it's" closes the string, is
  // written as \' and opens it again.
  EXPECT_NE(header.find(" --levels '/levels of mine/it'\\''s.json'"), std::string::npos) << header;
  EXPECT_NE(header.find(" --consent applies"), std::string::npos) << header;
  // This is the size at the start. The later 720x1280 has to reach the replay through the recorded
  // events.
  EXPECT_EQ(valueOf(header, "--screen"), "1080x1920");
  std::string error;
  const auto events = eng::parseInputScript(text, error);
  ASSERT_TRUE(events) << error << "\n" << text;

  eng::SettingsStore replayStore;
  eng::Engine replay({}, replayStore);
  eng::HeadlessRunner runner(replay, *events, 1.0 / 60.0);
  runner.runFor(std::stod(valueOf(header, "--seconds")));
  // Count and time have to match together, and the time exactly. For a longest step above 1/60 s,
  // cutting the same total into even steps would give another number of frames.
  EXPECT_EQ(replay.scene().time().frameCount, window.scene().time().frameCount);
  EXPECT_EQ(replay.scene().time().unscaledTime, window.scene().time().unscaledTime);
  EXPECT_EQ(replay.scene().screen().width, 720);
  EXPECT_EQ(replay.scene().screen().height, 1280);
  fs::remove_all(dir);
}

TEST(Recording, ItsReplayCommandNamesTheDayThatWasPlayed) {
  const fs::path dir = fs::temp_directory_path() / ("tresses-recording-day-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    std::optional<int> date;
    std::string expected;
  };
  // Without a date the header must still name today, or a replay on a later day would play another
  // day.
  for (const Case& c : {Case{calendar::parse("2027-01-04"), "2027-01-04"}, Case{std::nullopt, calendar::format(calendar::today())}}) {
    eng::SettingsStore store;
    eng::Engine engine({}, store);
    Options options;
    options.date = c.date;
    RunRecording recording(engine);
    recording.start((dir / "run.txt").string(), options);
    engine.frame(1.0 / 60);
    ASSERT_TRUE(recording.close());
    const std::string text = readText(dir / "run.txt");
    // The added space ends the value even when --date is the last option of the header.
    EXPECT_EQ(valueOf(text.substr(0, text.find('\n')) + " ", "--date"), c.expected);
  }
  fs::remove_all(dir);
}
