// FileWatcher: notices that a set of files changed, by polling.
//
// At most every `interval` seconds it asks `files` which paths to watch (a
// folder's files may come and go) and compares their modification times and
// sizes with the last look. A change is reported once, after the files have
// stayed the same for `quiet` seconds: an editor that saves in several
// writes (or a designer saving twice in a row) gives one report. Polling
// keeps it portable and needs nothing from the operating system but stat.
// Times are whatever clock the caller passes, in seconds.
//
//     FileWatcher watch([] { return std::vector<std::string>{"levels/01.json"}; });
//     if (watch.poll(time.unscaledTime)) reload();
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class FileWatcher {
 public:
  using FileList = std::function<std::vector<std::string>()>;

  explicit FileWatcher(FileList files, double interval = 0.2, double quiet = 0.3);

  // True once per settled change; the first call only takes the baseline.
  bool poll(double now);

 private:
  struct Stamp {
    std::string path;
    std::int64_t modified = 0;  // -1: cannot be read
    std::int64_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::vector<Stamp> look() const;

  FileList files_;
  double interval_, quiet_;
  bool started_ = false;
  double lastPoll_ = 0.0;
  std::vector<Stamp> seen_;
  bool pending_ = false;
  double changedAt_ = 0.0;
};

}  // namespace eng
