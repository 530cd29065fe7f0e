// LocalStorageStore: the settings store of the web build, in localStorage.
//
// The values live under one localStorage item (default "tresses.settings")
// in the native store's text form, one "key=value" line each, so both
// front ends share one parser (FileStore::parse). Loading happens in the
// constructor: a missing item gives defaults. The text obeys the native
// file's rules: a damaged one (a malformed line, a key that is not UTF-8,
// more than 1 MB of UTF-8) gives defaults, logs one line and is kept aside
// under the first free name of "<item>.corrupt", "<item>.corrupt.1", ...
// for inspection; when it cannot be kept aside, flush() refuses to save
// over it. flush() writes the whole item in one setItem call, so a closed
// tab leaves the old or the new text, never a mix. Where storage is refused
// (private modes, quota, disabled cookies) flush() returns false, says so
// once in the log, tells the player once on the page (showPageNotice), and
// the values stay in memory for the session.
//
//     eng::LocalStorageStore store;
//     store.set("coins", 12);
//     store.flush();
#pragma once

#include <string>

#include "engine/store/settings_store.h"

namespace eng {

class LocalStorageStore final : public SettingsStore {
 public:
  explicit LocalStorageStore(std::string item = "tresses.settings");
  bool flush() override;
  bool loadedDamaged() const { return damaged_; }
  const std::string& item() const { return item_; }

 private:
  void keepAside(const std::string& why);
  std::string item_;
  bool damaged_ = false;
  bool originalAtRisk_ = false;  // damaged text that could not be kept aside
  bool reportedWriteError_ = false;
  bool toldPlayer_ = false;
};

}  // namespace eng
