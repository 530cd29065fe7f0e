/*
 * Drives a file watcher with made-up clock times passed to poll, so no test has to sleep. The
 * watcher takes a function that lists the files, the least time between looks (0.2) and the quiet
 * time a change must last before it is reported (0.3).
 */
#include "engine/core/file_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct WatchedFile {
  fs::path path = fs::temp_directory_path() / ("tresses-watch-" + std::to_string(::getpid()) + ".json");
  int saves = 0;
  WatchedFile() { std::ofstream(path) << "first"; }
  // Removing a file that is already gone is not an error, so a test may delete it first.
  ~WatchedFile() { fs::remove(path); }
  void save(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the write is finished before
    // the time stamp is set below.
    std::ofstream(path, std::ios::trunc) << text;
    // Each save gets a stamp a further second ahead, so quick saves differ even where the file
    // system keeps coarse times.
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(++saves));
  }
};

}  // namespace

TEST(FileWatcher, ReportsOneSettledChangeForSavesInQuickSuccession) {
  WatchedFile file;
  eng::FileWatcher watch([&] { return std::vector<std::string>{file.path.string()}; }, 0.2, 0.3);
  EXPECT_FALSE(watch.poll(0.0)) << "the first look is the baseline";
  EXPECT_FALSE(watch.poll(0.5));

  file.save("second");
  EXPECT_FALSE(watch.poll(1.0)) << "just saved: it may not be finished";
  file.save("third, longer");
  EXPECT_FALSE(watch.poll(1.2)) << "saved again: the quiet time starts over";
  EXPECT_FALSE(watch.poll(1.4));
  // The last change was seen at 1.2. At 1.4 only 0.2 has passed, at 1.6 it is 0.4, more than the
  // quiet time of 0.3.
  EXPECT_TRUE(watch.poll(1.6));
  EXPECT_FALSE(watch.poll(2.0)) << "reported once";
}

TEST(FileWatcher, AFileThatAppearsOrGoesIsAChange) {
  WatchedFile file;
  const fs::path other = file.path.string() + ".new";
  bool withOther = false;
  eng::FileWatcher watch([&] {
    std::vector<std::string> files{file.path.string()};
    if (withOther) files.push_back(other.string());
    return files;
  }, 0.2, 0.3);
  watch.poll(0.0);
  withOther = true;  // listed but not there yet: a change all the same
  EXPECT_FALSE(watch.poll(0.2));
  EXPECT_TRUE(watch.poll(0.6));
  fs::remove(file.path);
  EXPECT_FALSE(watch.poll(0.8));
  // The removal was seen at 0.8, and 0.4 of quiet has passed since.
  EXPECT_TRUE(watch.poll(1.2));
}

TEST(FileWatcher, PollsNoMoreOftenThanItsInterval) {
  WatchedFile file;
  // With no quiet time, the look that finds a change still does not report it; the next look does.
  eng::FileWatcher watch([&] { return std::vector<std::string>{file.path.string()}; }, 0.2, 0.0);
  watch.poll(0.0);
  file.save("changed");
  EXPECT_FALSE(watch.poll(0.1)) << "too soon to look";
  EXPECT_FALSE(watch.poll(0.2)) << "sees the change";
  EXPECT_TRUE(watch.poll(0.4));
}
