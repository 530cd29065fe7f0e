/*
 * Turns game events into JSON objects that pass through one function, record(), which applies the
 * consent gate, stamps the time, appends to the file and then keeps the event in memory.
 */
#include "engine/services/analytics.h"

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"

namespace eng {

// Capacity is at least 1, because record() erases the first event when full and at 0 there would
// be none to erase.
Analytics::Analytics(std::string dataDir, const Time* clock, std::size_t capacity)
    : dir_(std::move(dataDir)), clock_(clock), capacity_(std::max<std::size_t>(1, capacity)) {
  if (!dir_.empty()) path_ = dir_ + "/analytics.jsonl";
}

void Analytics::gameStarted(const std::string& level) {
  record({{"event", "game started"}, {"level", level}});
}

void Analytics::gameFinished(bool levelComplete, float score, const std::string& level) {
  record({{"event", "game finished"}, {"level", level}, {"levelComplete", levelComplete}, {"score", score}});
}

void Analytics::event(const std::string& name, nlohmann::json fields) {
  // A non-object, null included, is replaced by an empty object, since string keys do not work on
  // arrays or numbers.
  if (!fields.is_object()) fields = nlohmann::json::object();
  fields["event"] = name;
  record(std::move(fields));
}

void Analytics::record(nlohmann::json event) {
  if (!allowed_) return;
  event["time"] = clock_ ? clock_->time : 0.0;
  if (!path_.empty()) {
    bool ok = makeDirectories(dir_);
    if (ok) ok = appendFile(path_, event.dump() + '\n');
    if (!ok && !reportedWriteError_) {
      reportedWriteError_ = true;
      logError("analytics: cannot append to " + path_ + "; events are kept in memory only");
    }
  }
  if (events_.size() == capacity_) events_.erase(events_.begin());
  // The move comes last because the file line is made from the same event.
  events_.push_back(std::move(event));
}

}  // namespace eng
