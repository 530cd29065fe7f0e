// WebAnalyticsLog: the analytics events of the web build, where a developer
// can find them: one console line each, and the last `capacity` of them as
// JSON lines in localStorage (default item "tresses.analytics").
//
// The Analytics service keeps its events in memory (the web build has no
// data directory worth writing to); forward() is called once a frame and
// hands on the events recorded since the last call. The log item is
// rewritten whole on each new event and trimmed to `capacity` lines, so it
// never grows without end. Storage refusals are silent (the console line is
// still there).
//
//     eng::WebAnalyticsLog log;
//     if (auto* a = scene.system<eng::Analytics>()) log.forward(*a);
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class Analytics;

class WebAnalyticsLog {
 public:
  explicit WebAnalyticsLog(std::size_t capacity = 200, std::string item = "tresses.analytics");
  void forward(const Analytics& analytics);

 private:
  void append(const std::string& line);

  std::size_t capacity_;
  std::string item_;
  const Analytics* source_ = nullptr;
  std::size_t seen_ = 0;  // events of source_ already forwarded
};

}  // namespace eng
