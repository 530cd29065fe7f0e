// TrackedString: a state string that remembers when it changed.
//
// The game keeps its states as strings compared by value (the game status,
// a runner's state). Wrapping them keeps that usage (assign a literal,
// compare with ==) and records each change with the game time, which the
// headless report prints as a timeline. Assigning the current value again
// records nothing. Changes are stamped with the game time of the scene the
// engine has made current (eng::Scene::current), 0 outside every scene.
//
//     TrackedString s{state::idle};
//     s = state::walk;
//     if (s != state::twist) ...
//     for (auto& c : state.timeline()) ... c.time, c.value
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TrackedString {
 public:
  struct Change {
    double time = 0.0;
    std::string value;
  };

  explicit TrackedString(std::string_view initial);
  TrackedString(const TrackedString&) = delete;
  TrackedString& operator=(const TrackedString& other) { return *this = std::string_view(other.value_); }
  // Moves take the value and the timeline along, so whole states can be swapped.
  TrackedString(TrackedString&&) = default;
  TrackedString& operator=(TrackedString&&) = default;

  TrackedString& operator=(std::string_view value);
  operator const std::string&() const { return value_; }  // NOLINT: reads like the plain string it wraps
  const std::string& str() const { return value_; }
  friend bool operator==(const TrackedString& a, std::string_view b) { return a.value_ == b; }
  friend bool operator!=(const TrackedString& a, std::string_view b) { return a.value_ != b; }

  // Changes in order, the first being the value it started with (or was reset to).
  const std::vector<Change>& timeline() const { return timeline_; }
  // Sets the value and starts a new timeline with it.
  void reset(std::string_view value);

 private:
  static constexpr std::size_t kCapacity = 4096;  // a long session keeps the latest changes
  void record();

  std::string value_;
  std::vector<Change> timeline_;
};
