/*
 * Loads the saved text once, at construction, and moves it into the live values only if all of it
 * parses. Damaged text is first copied to another item, and whether that copy worked decides if
 * flush() may ever write from this store. Failures end in defaults or a false return, with a log
 * line.
 */
#include "engine/platform/web/local_storage_store.h"

#include "engine/core/log.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/platform/web/web_page.h"

namespace eng {

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
  const StorageItem stored = readStorageItem(item_, FileStore::kMaxFileBytes);
  if (stored.state == StorageItem::Absent) return;  // first visit, or storage unavailable: defaults
  std::string why = "larger than " + std::to_string(FileStore::kMaxFileBytes >> 20) + " MB";
  if (stored.state == StorageItem::Read) {
    // Parsed into a separate map, so a text that fails halfway leaves values_ untouched.
    std::map<std::string, int, std::less<>> parsed;
    if (FileStore::parse(stored.text, parsed)) {
      values_ = std::move(parsed);
      return;
    }
    why = "a line is not key=value";
  }
  keepAside(why);
}

void LocalStorageStore::keepAside(const std::string& why) {
  damaged_ = true;
  // A free name, so an earlier damaged copy is not replaced.
  std::string aside = item_ + ".corrupt";
  // Tries .corrupt, then .corrupt.1 up to .corrupt.999. The loop can also end on a taken name,
  // hence the second existence check below.
  for (int n = 1; storageItemExists(aside) && n < 1000; ++n) aside = item_ + ".corrupt." + std::to_string(n);
  std::string failure;
  if (storageItemExists(aside)) {
    failure = "no free name";
  } else if (!copyStorageItem(item_, aside)) {
    failure = "the browser refused the copy";
  }
  originalAtRisk_ = !failure.empty();
  logError("saved settings in localStorage '" + item_ + "' are damaged (" + why + "); starting from defaults" +
           (failure.empty() ? ", kept as '" + aside + "'"
                            : " (could not keep them aside: " + failure + "; they will not be saved over)"));
}

bool LocalStorageStore::flush() {
  // originalAtRisk_ is tested first, so the write is not even attempted while the damaged text has
  // no copy.
  const bool stored = !originalAtRisk_ && writeStorageItem(item_, FileStore::format(values_));
  if (!stored) {
    if (!reportedWriteError_) {
      logError("the browser refused to save settings (localStorage '" + item_ + "'" +
               (originalAtRisk_ ? ": damaged settings there could not be kept aside" : "") +
               "); they are kept for this visit only");
      reportedWriteError_ = true;
    }
    if (!toldPlayer_) {
      showPageNotice("Progress cannot be saved in this browser (its storage is full or switched off): "
                     "it lasts until the page is closed.");
      toldPlayer_ = true;
    }
    return false;
  }
  // A success re-arms the log line for later failures; toldPlayer_ stays set.
  reportedWriteError_ = false;
  ++flushes_;
  return true;
}

}  // namespace eng
