/*
 * Loads the settings once at construction and writes them back as a whole on flush(). The text is
 * parsed into a separate map first, so a damaged item leaves the values at their defaults.
 */
#include "engine/platform/web/local_storage_store.h"

#include "engine/core/log.h"
#include "engine/platform/web/browser_storage.h"

namespace eng {

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
  const auto text = readStorageItem(item_);
  if (!text) return;  // first visit, or storage unavailable: defaults
  std::map<std::string, int, std::less<>> parsed;
  if (FileStore::parse(*text, parsed)) {
    values_ = std::move(parsed);
    return;
  }
  damaged_ = true;
  // A free name, so an earlier damaged copy is not replaced.
  std::string aside = item_ + ".corrupt";
  // A name is free when reading it gives nothing. With ".corrupt" and ".corrupt.1" taken, the copy
  // goes to ".corrupt.2".
  for (int n = 1; readStorageItem(aside) && n < 1000; ++n) aside = item_ + ".corrupt." + std::to_string(n);
  const bool kept = writeStorageItem(aside, *text);
  logError("saved settings in localStorage '" + item_ + "' are damaged; starting from defaults" +
           (kept ? ", kept as '" + aside + "'" : ""));
}

bool LocalStorageStore::flush() {
  if (!writeStorageItem(item_, FileStore::format(values_))) {
    // Logs once per run of failures; a later success clears the flag.
    if (!reportedWriteError_) {
      logError("the browser refused to save settings (localStorage '" + item_ + "'); they are kept for this visit only");
      reportedWriteError_ = true;
    }
    return false;
  }
  reportedWriteError_ = false;
  ++flushes_;
  return true;
}

}  // namespace eng
