/*
 * Follows a growing event list by position and passes each new event to the console first, then to
 * a stored text that is read, extended, trimmed from the front and written back.
 */
#include "engine/platform/web/web_analytics_log.h"

#include <emscripten/emscripten.h>

#include "engine/platform/web/browser_storage.h"
#include "engine/services/analytics.h"

EM_JS(void, tresses_console_log, (const char* line), { console.log(UTF8ToString(line)); });

namespace eng {

// A capacity of 0 becomes 1, so the newest event is still kept.
WebAnalyticsLog::WebAnalyticsLog(std::size_t capacity, std::string item)
    : capacity_(capacity == 0 ? 1 : capacity), item_(std::move(item)) {}

void WebAnalyticsLog::forward(const Analytics& analytics) {
  const auto& events = analytics.events();
  // A new service (scene rebuilt) or a shortened list starts the count again.
  if (source_ != &analytics || events.size() < seen_) {
    source_ = &analytics;
    seen_ = 0;
  }
  for (; seen_ < events.size(); ++seen_) append(events[seen_].dump());
}

void WebAnalyticsLog::append(const std::string& line) {
  tresses_console_log(("analytics " + line).c_str());
  std::string text = readStorageItem(item_).text;
  text += line + "\n";
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  std::size_t cut = 0;
  // With 203 lines and a capacity of 200, cut ends just past the third newline.
  for (; lines > capacity_; --lines) cut = text.find('\n', cut) + 1;
  writeStorageItem(item_, text.substr(cut));
}

}  // namespace eng
