/*
 * Reports a settled change in a set of files. look stamps each file, and poll compares the stamps
 * with the last ones: a difference restarts the quiet period, and an equal look after it returns
 * true once.
 */
#include "engine/core/file_watcher.h"

#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

FileWatcher::FileWatcher(FileList files, double interval, double quiet)
    : files_(std::move(files)), interval_(interval), quiet_(quiet) {}

std::vector<FileWatcher::Stamp> FileWatcher::look() const {
  std::vector<Stamp> out;
  for (std::string& path : files_()) {
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    Stamp s{std::move(path), -1, 0};
    // An unreadable file keeps -1, so vanishing or coming back also counts as a change.
    if (!ec) {
      s.modified = modified.time_since_epoch().count();
      s.size = static_cast<std::int64_t>(fs::file_size(s.path, ec));
      if (ec) s.size = -1;
    }
    out.push_back(std::move(s));
  }
  return out;
}

bool FileWatcher::poll(double now) {
  if (started_ && now - lastPoll_ < interval_ - 1e-9) return false;  // frame times add up inexactly
  lastPoll_ = now;
  std::vector<Stamp> stamps = look();
  if (!started_) {
    started_ = true;
    seen_ = std::move(stamps);
    return false;
  }
  if (stamps != seen_) {
    seen_ = std::move(stamps);
    pending_ = true;
    changedAt_ = now;
    return false;
  }
  // With the defaults, polled every 0.2 s, a change seen at 1.0 is held back at 1.2 and reported
  // at 1.4.
  if (pending_ && now - changedAt_ >= quiet_) {
    pending_ = false;
    return true;
  }
  return false;
}

}  // namespace eng
