// LocalStorageStore: the settings store of the web build, in localStorage.
//
// The values live under one localStorage item (default "tresses.settings")
// in the native store's text form, one "key=value" line each, so both
// front ends share one parser (FileStore::parse). Loading happens in the
// constructor: a missing item gives defaults; a damaged one gives defaults,
// logs one line and is kept aside under the first free name of
// "<item>.corrupt", "<item>.corrupt.1", ... for inspection.
// flush() writes the whole item in one setItem call, so a closed tab leaves
// the old or the new text, never a mix. Where storage is refused (private
// modes, quota, disabled cookies) flush() returns false, says so once, and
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
  std::string item_;
  bool damaged_ = false;
  bool reportedWriteError_ = false;
};

}  // namespace eng
