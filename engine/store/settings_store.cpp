/*
 * Keeps integer settings in an in-memory map and, for the file-backed store, carries them to and
 * from one text file. Construction takes the folder's lock if the folder exists, then loads; a
 * damaged file is moved aside and the map stays empty. After that only flush() saves: it formats
 * the map, compares the text with what was last read or written, and replaces the file through a
 * temporary one. The flags set on the way (folder in use, original at risk) make later flushes
 * refuse to write.
 */
#include "engine/store/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"

namespace eng {

int SettingsStore::get(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  // The map's transparent comparator lets a string_view be looked up directly, so a std::string is
  // built only when the key is new.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

void SettingsStore::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool FileStore::storableKey(std::string_view key) {
  if (key.empty() || !validUtf8(key)) return false;
  for (char c : key) {
    // Bytes of multi-byte UTF-8 characters are 0x80 and up; where char is signed they would be
    // negative and fail the < 0x20 test, hence the cast.
    const auto b = static_cast<unsigned char>(c);
    if (c == '=' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

std::string FileStore::format(const std::map<std::string, int, std::less<>>& values) {
  std::string text = "# Tresses settings\n";
  // Map order is sorted, so equal values always give identical text, which flush() relies on to
  // detect that nothing changed.
  for (const auto& [k, v] : values) {
    if (storableKey(k)) text += k + "=" + std::to_string(v) + "\n";
  }
  return text;
}

namespace {

enum class ReadResult { Missing, Read, Damaged };

// Reads the settings file whole, refusing what a settings file cannot be: not
// a regular file (a folder, a FIFO, a link to /dev/zero) or over `limit`
// bytes. O_NONBLOCK keeps a FIFO from blocking the open.
ReadResult readSettingsFile(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a folder, so there is no settings file to protect
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    why = std::strerror(errno);
    return ReadResult::Damaged;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return ReadResult::Damaged;
  }
  char buffer[16384];
  // A file of exactly `limit` bytes still passes: the loop reads once more and meets the end. A
  // larger one stops the loop after at most one buffer beyond the limit, so an endless source
  // cannot fill memory.
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::Damaged;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (text.size() > limit) {
    why = "larger than " + std::to_string(limit / (1 << 20)) + " MB";
    return ReadResult::Damaged;
  }
  return ReadResult::Read;
}

// Removes the temporary files (NAME.tmp.PID) that games killed while
// writing left in `folder`; only the lock's holder calls it, so no live game
// is writing one.
void removeLeftoverTemporaries(const std::string& folder, const std::string& name, const std::string& own) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = name + ".tmp.";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view file = entry->d_name;
    if (!file.starts_with(prefix) || file.size() == prefix.size()) continue;
    const std::string_view pid = file.substr(prefix.size());
    // Only an all-digit suffix counts as a process id: settings.txt.tmp.4211 is removed,
    // settings.txt.tmp.bak stays.
    if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const std::string path = folder + "/" + std::string(file);
    struct stat info {};
    if (path != own && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// lstat does not follow links, so a dangling link counts as taken. So does a name that cannot be
// examined, since only ENOENT proves it free.
bool nameTaken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

// On false, `out` keeps the lines parsed before the bad one, so load() parses into a map of its
// own. A repeated key takes its last value.
bool FileStore::parse(std::string_view text, std::map<std::string, int, std::less<>>& out) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, eq);
    const std::string_view num = line.substr(eq + 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    // The number must fill the rest of the line: "coins=12x" stops at x, "coins=" has no digits
    // and "coins=99999999999" overflows int, and each fails the whole parse.
    if (!storableKey(key) || ec != std::errc() || ptr != num.data() + num.size()) return false;
    out[std::string(key)] = value;
  }
  return true;
}

FileStore::FileStore(std::string directory)
    : directory_(std::move(directory)),
      path_(directory_ + "/settings.txt"),
      tmp_(path_ + ".tmp." + std::to_string(::getpid())) {
  // A new folder is made, and locked, by the first write only.
  if (pathStatus(directory_).kind == PathKind::Folder) holdLock();
  load();
}

FileStore::~FileStore() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The lock is an flock on a file of the folder, so it goes with the store
// (or the process, however it ends). A lock file that cannot be opened, or
// a file system without locks, leaves the store as it was before locks:
// saving, each write whole.
bool FileStore::holdLock() {
  // True means the store may write, not that it holds the lock: without a usable lock file lockFd_
  // stays -1 and the next write tries again.
  if (lockFd_ >= 0) return true;
  if (inUse_) return false;
  const std::string lock = directory_ + "/lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    removeLeftoverTemporaries(directory_, "settings.txt", tmp_);
    return true;
  }
  // Read errno before close(), which may overwrite it.
  const bool held = errno == EWOULDBLOCK;
  ::close(fd);
  if (!held) return true;
  inUse_ = true;
  logError("the data folder " + printable(directory_) +
           " is in use by another game; this one runs without saving (its progress is lost when it ends)");
  return false;
}

void FileStore::load() {
  std::string text;
  std::string why;
  const ReadResult read = readSettingsFile(path_, kMaxFileBytes, text, why);
  if (read == ReadResult::Missing) return;  // first start: defaults
  std::map<std::string, int, std::less<>> parsed;
  if (read == ReadResult::Read) {
    if (parse(text, parsed)) {
      values_ = std::move(parsed);
      // Stores the normalised text, not the bytes read: a file with extra comments or CRLF endings
      // counts as unchanged and is left alone until a value differs.
      lastText_ = format(values_);
      return;
    }
    why = "a line is not key=value";
  }
  keepAside(why);
}

void FileStore::keepAside(const std::string& why) {
  damaged_ = true;
  // A name already taken (even by a folder) is skipped: the damaged file must
  // not be lost to the next save, nor replace an earlier one kept aside.
  std::string aside = path_ + ".corrupt";
  // Tries .corrupt, then .corrupt.1 up to .corrupt.999. The check after the loop is needed because
  // it can also end with the last name taken.
  for (int n = 1; nameTaken(aside) && n < 1000; ++n) aside = path_ + ".corrupt." + std::to_string(n);
  std::string failure;
  if (nameTaken(aside)) {
    failure = "no free name";
  } else if (::rename(path_.c_str(), aside.c_str()) != 0) {
    failure = std::strerror(errno);
  }
  originalAtRisk_ = !failure.empty();
  logError("settings file " + printable(path_) + " is damaged (" + why + "); starting from defaults" +
           (failure.empty() ? ", kept as " + printable(aside)
                            : " (could not keep it aside: " + failure + "; it will not be saved over)"));
}

bool FileStore::flush() {
  auto fail = [&](const std::string& what) {
    if (!reportedWriteError_) {
      logError("cannot save settings to " + printable(path_) + ": " + what + "; values are kept in memory");
      reportedWriteError_ = true;
    }
    return false;
  };
  if (inUse_) return false;  // said once, when found
  if (originalAtRisk_) return fail("the damaged file there could not be kept aside");
  std::string text = format(values_);
  // Unchanged values count as a successful flush, without touching the folder or the lock.
  if (text == lastText_) {
    ++flushes_;
    return true;
  }
  if (!makeDirectories(directory_)) return fail("cannot create the folder");
  // The lock file lives in the folder, so the folder must exist first. holdLock() has already
  // logged a refusal, so fail() is not used.
  if (!holdLock()) return false;
  auto failTmp = [&](int error) {
    return fail("cannot write the temporary file " + printable(tmp_) + ": " + std::strerror(error));
  };
  const int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failTmp(errno);
  std::size_t written = 0;
  // write() may accept only part of the data, so the loop continues from `written`.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ::unlink(tmp_.c_str());
      return failTmp(error);
    }
    written += static_cast<std::size_t>(n);
  }
  // Syncing comes before the rename so that the final name never refers to contents not yet on
  // disk. The first error is the one reported; close() runs either way.
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(tmp_.c_str());
    return failTmp(error);
  }
  if (probe_) probe_("written");
  if (::rename(tmp_.c_str(), path_.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp_.c_str());
    return fail("cannot rename " + printable(tmp_) + " over it: " + why);
  }
  // Updated only after the rename, so a failed flush is attempted again next time even if no value
  // changes. Clearing the flag lets a later failure be logged anew.
  lastText_ = std::move(text);
  reportedWriteError_ = false;
  ++flushes_;
  return true;
}

std::string resolveDataDir(const std::string& flag) {
  if (!flag.empty()) return flag;
  // A variable set to an empty string is treated as unset; with neither usable, the result is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tresses";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tresses";
  return "tresses-data";
}

// For "/a/b/c" this makes /a, /a/b, then /a/b/c; the search starts at index 1 to skip the root
// slash. The mkdir results are ignored, and the final status check alone decides success.
bool makeDirectories(const std::string& dir) {
  // Each missing folder on the way, outermost first; the ones there already fail harmlessly.
  for (std::size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1)) {
    ::mkdir(dir.substr(0, at).c_str(), 0777);
  }
  ::mkdir(dir.c_str(), 0777);
  return pathStatus(dir).kind == PathKind::Folder;
}

}  // namespace eng
