/*
 * Parses a script text into events sorted by time, or stops at the first bad line with an error
 * naming it. Each line loses its comment, is split into words that are views into the text, and
 * has any finger prefix removed, so that the time is word 0, the verb word 1 and the arguments
 * start at word 2 for every event. The verb then decides how many arguments are needed and which
 * fields of the event are filled.
 */
#include "engine/platform/headless/input_script.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <sstream>

namespace eng {
namespace {

// The error texts below spell out these three limits as numbers, so a changed limit needs its
// message changed too.
constexpr double kLongestFrame = 10.0;
constexpr int kWidestScreen = 16384;  // pixels, as --screen takes
constexpr int kLastFinger = 99;

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // Trailing blanks leave an empty stretch here, which adds no word.
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool parseInteger(std::string_view word, int lowest, int highest, int& out) {
  // The whole word must be consumed: "12x" parses as 12 but leaves the pointer short of the end,
  // so it is refused. The output may already be overwritten when the range check fails.
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && ptr == word.data() + word.size() && out >= lowest && out <= highest;
}

bool parseNumber(std::string_view word, double& out) {
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars also accepts "inf" and "nan", which would break the time comparisons and the sort.
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text, std::string& error) {
  std::vector<ScriptEvent> events;
  int lineNo = 0;
  std::size_t at = 0;
  // The bound is inclusive because a text ending in a newline has one last empty line. For "0
  // release\n" the second round starts at 10, the size of the text, finds no words and leaves the
  // loop.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows
    // Cut before splitting, so a '#' starts a comment even inside an object name.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = splitWords(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Returns nullopt so that a check can set the error and leave the parser in one statement.
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    ScriptEvent e;
    e.line = lineNo;
    if (!parseNumber(words[0], e.time) || e.time < 0) return fail("expected a time in seconds, got '" + std::string(words[0]) + "'");
    if (words.size() < 2) return fail("missing event after the time");
    // "finger N" before a touch's verb: another finger than the first.
    const bool fingerGiven = words[1] == "finger";
    if (fingerGiven) {
      if (words.size() < 4 || !parseInteger(words[2], 0, kLastFinger, e.finger)) {
        return fail("'finger' takes a finger number from 0 to 99 and a touch event");
      }
      // Drops "finger" and its number: "2 finger 3 tap 10 20" becomes "2 tap 10 20" with the
      // finger already stored, and the argument counts below hold either way.
      words.erase(words.begin() + 1, words.begin() + 3);
    }
    const std::string_view verb = words[1];
    const bool touchVerb = verb == "touch" || verb == "move" || verb == "tap" || verb == "release" || verb == "cancel";
    if (fingerGiven && !touchVerb) return fail("'finger' goes with touch, move, release, cancel or tap, not '" + std::string(verb) + "'");
    // Counts the time and the verb along with the n arguments, and refuses extra words as well as
    // missing ones.
    auto needArgs = [&](std::size_t n) { return words.size() == n + 2; };
    // Touches are played in floats: a coordinate beyond their range would be
    // played, and recorded, as infinity.
    auto position = [&]() -> bool {
      double x = 0;
      double y = 0;
      if (!parseNumber(words[2], x) || !parseNumber(words[3], y)) return false;
      if (std::abs(x) > FLT_MAX || std::abs(y) > FLT_MAX) return false;
      e.position = vec2(static_cast<float>(x), static_cast<float>(y));
      return true;
    };
    if (verb == "touch" || verb == "move" || verb == "tap") {
      if (!needArgs(2) || !position()) {
        return fail("'" + std::string(verb) + "' takes two pixel coordinates X Y (at most 3.4e38 either way)");
      }
      e.kind = verb == "touch" ? ScriptEvent::Kind::Touch : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Tap;
    } else if (verb == "release" || verb == "cancel") {
      if (!needArgs(0)) return fail("'" + std::string(verb) + "' takes no arguments");
      e.kind = verb == "release" ? ScriptEvent::Kind::Release : ScriptEvent::Kind::Cancel;
    } else if (verb == "key") {
      if (!needArgs(2)) return fail("'key' takes a key name and down or up");
      const auto key = keyFromName(words[2]);
      if (!key) return fail("unknown key '" + std::string(words[2]) + "' (A D G H K U X Z P SPACE)");
      if (words[3] != "down" && words[3] != "up") return fail("'key' wants down or up, got '" + std::string(words[3]) + "'");
      e.kind = ScriptEvent::Kind::Key;
      e.key = *key;
      e.down = words[3] == "down";
    } else if (verb == "press") {
      if (words.size() < 3) return fail("'press' takes an object name");
      // Object names may contain spaces ("Main Camera"): take the rest of the line.
      const std::size_t nameStart = static_cast<std::size_t>(words[2].data() - line.data());
      std::string_view name = line.substr(nameStart);
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
      e.kind = ScriptEvent::Kind::Press;
      e.name = std::string(name);
    } else if (verb == "dt") {
      // A frame time of 0 is refused because script time would then stand still and later events
      // would never fall due.
      if (!needArgs(1) || !parseNumber(words[2], e.frameSeconds) || e.frameSeconds <= 0 || e.frameSeconds > kLongestFrame) {
        return fail("'dt' takes a frame time in seconds, above 0 and at most 10");
      }
      e.kind = ScriptEvent::Kind::FrameTime;
    } else if (verb == "screen") {
      if (!needArgs(2) || !parseInteger(words[2], 1, kWidestScreen, e.width) || !parseInteger(words[3], 1, kWidestScreen, e.height)) {
        return fail("'screen' takes a width and a height in pixels, from 1 to 16384");
      }
      e.kind = ScriptEvent::Kind::Screen;
    } else {
      return fail("unknown event '" + std::string(verb) + "' (touch move release cancel tap key press dt screen)");
    }
    events.push_back(std::move(e));
    if (end == text.size()) break;
  }
  // The runner stops feeding at the first event not yet due, so order matters. The sort must be
  // stable, or a touch and a release written for the same time could swap.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

}  // namespace eng
