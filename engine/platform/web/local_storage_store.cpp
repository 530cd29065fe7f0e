#include "engine/platform/web/local_storage_store.h"

#include "engine/core/log.h"
#include "engine/platform/web/browser_storage.h"

namespace eng {
namespace {
// Keys the line format cannot carry; set() accepts any string, so they are
// left out of the stored text rather than corrupting it.
bool storableKey(const std::string& key) {
  return !key.empty() && key.find_first_of("=\n\r") == std::string::npos && key.find('\0') == std::string::npos;
}

// The stored text, as FileStore::parse reads it.
std::string format(const std::map<std::string, int, std::less<>>& values) {
  std::string text = "# Tresses settings\n";
  for (const auto& [key, value] : values) {
    if (storableKey(key)) text += key + "=" + std::to_string(value) + "\n";
  }
  return text;
}
}  // namespace

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
  const auto text = readStorageItem(item_);
  if (!text) return;  // first visit, or storage unavailable: defaults
  std::map<std::string, int, std::less<>> parsed;
  if (FileStore::parse(*text, parsed)) {
    values_ = std::move(parsed);
    return;
  }
  damaged_ = true;
  const std::string aside = item_ + ".corrupt";
  const bool kept = writeStorageItem(aside, *text);
  logError("saved settings in localStorage '" + item_ + "' are damaged; starting from defaults" +
           (kept ? ", kept as '" + aside + "'" : ""));
}


bool LocalStorageStore::flush() {
  if (!writeStorageItem(item_, format(values_))) {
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
