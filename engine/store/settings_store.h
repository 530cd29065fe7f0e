// Settings store: integer values under string keys, written on flush.
//
// `SettingsStore` keeps the values in memory; set() never touches the disk.
// Backends decide what flush() does: FileStore (native, headless) writes one
// small text file atomically; the web front end keeps them in localStorage.
// keys() lists what is stored, for reports and tests.
//
//     int level = store.get("level", 1);
//     store.set("coins", coins);
//     store.flush();
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  int get(std::string_view key, int fallback = 0) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, int value);
  void remove(std::string_view key);
  const std::map<std::string, int, std::less<>>& values() const { return values_; }
  // Persists the values; false (after saying why once) when it could not.
  virtual bool flush() { return true; }
  // Number of successful flushes, for tests and reports.
  int flushCount() const { return flushes_; }

 protected:
  std::map<std::string, int, std::less<>> values_;
  int flushes_ = 0;
};

// Native backend: `<dir>/settings.txt`, one "key=value" line each; keys are
// UTF-8 without control characters or '='.
// A damaged file (a malformed line, a key that is not UTF-8, something that
// is not a regular file such as a folder, a FIFO or a link to /dev/zero, or
// more than 1 MB) loads as defaults, logs one line and is kept aside under
// the first free name of settings.txt.corrupt, settings.txt.corrupt.1, ...;
// when it cannot be kept aside, flush() refuses to save over it.
// Flush writes a temporary file of this store's own (settings.txt.tmp.PID),
// syncs it and renames it over the old file, so a crash leaves the old or
// the new file whole and a reader never sees a part of one; a flush with
// nothing changed since the last write writes nothing.
// Two games on one folder: a store holds the lock of `<dir>/lock` (taken as
// it loads, or at its first write when the folder is new), and removes the
// temporary files of games killed while writing as it takes it. A store
// that finds it held by another says so once and never saves: its values
// were loaded before the other's writes, and saving them would undo those.
class FileStore final : public SettingsStore {
 public:
  explicit FileStore(std::string directory);
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  bool flush() override;
  const std::string& path() const { return path_; }
  // Where this store writes before the rename.
  const std::string& temporaryPath() const { return tmp_; }
  // True when the last load found a damaged file (kept aside).
  bool loadedDamaged() const { return damaged_; }
  // True once another store was found holding the folder's lock.
  bool folderInUse() const { return inUse_; }

  // Test seam: called at "written" (temporary file synced, before rename),
  // once for every write that reaches the disk.
  void setFlushProbe(std::function<void(std::string_view stage)> probe) { probe_ = std::move(probe); }

  // Parses the file format; false on any malformed line.
  static bool parse(std::string_view text, std::map<std::string, int, std::less<>>& out);
  // The file's text for `values`; keys the format cannot carry are left out.
  static std::string format(const std::map<std::string, int, std::less<>>& values);
  // What the file format can carry as a key.
  static bool storableKey(std::string_view key);
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

 private:
  void load();
  void keepAside(const std::string& why);
  bool holdLock();
  std::string directory_;
  std::string path_;
  std::string tmp_;
  int lockFd_ = -1;
  bool inUse_ = false;
  bool damaged_ = false;
  bool originalAtRisk_ = false;  // a damaged file that could not be kept aside sits at path_
  std::string lastText_;  // the file's text as we last read or wrote it
  bool reportedWriteError_ = false;
  std::function<void(std::string_view)> probe_;
};

// The data directory: `flag` when given, else $XDG_DATA_HOME/tresses, else
// ~/.local/share/tresses. Not created here.
std::string resolveDataDir(const std::string& flag);
// Creates `dir` and its parents; false when it cannot.
bool makeDirectories(const std::string& dir);

}  // namespace eng
