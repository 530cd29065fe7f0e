// Analytics: reports of a game started and a game finished, and the game's
// other events by name.
//
// Each event is kept in memory (for reports) and appended as one JSON line
// to <dataDir>/analytics.jsonl:
//     {"event":"game started","level":"3","time":12.5}
//     {"event":"game finished","level":"3","levelComplete":false,"score":7,"time":40.1}
// `time` is game time from the clock given (0 without one). The file is
// opened, appended and closed per event, so a crash loses at most the event
// being written; the folder is created on first use. A write failure is
// logged once and the events stay in memory. An empty data directory keeps
// events in memory only (tests).
// Consent gate: while collection is not allowed, events are dropped whole
// (neither kept nor written).
//
//     if (auto* a = scene().system<eng::Analytics>()) a->gameStarted("3");
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct Time;

class Analytics {
 public:
  explicit Analytics(std::string dataDir, const Time* clock = nullptr, std::size_t capacity = 4096);

  void setClock(const Time* clock) { clock_ = clock; }
  void setCollectionAllowed(bool allowed) { allowed_ = allowed; }
  bool collectionAllowed() const { return allowed_; }

  void gameStarted(const std::string& level);
  void gameFinished(bool levelComplete, float score, const std::string& level);
  // Any other event of the game: the members of `fields` (an object) with
  // "event" = `name` and the time.
  void event(const std::string& name, nlohmann::json fields);

  // Events in the order they happened (at most `capacity`, oldest dropped).
  const std::vector<nlohmann::json>& events() const { return events_; }
  const std::string& path() const { return path_; }

 private:
  void record(nlohmann::json event);

  std::string dir_;
  std::string path_;
  const Time* clock_;
  std::size_t capacity_;
  bool allowed_ = true;
  bool reportedWriteError_ = false;
  std::vector<nlohmann::json> events_;
};

}  // namespace eng
