/*
 * Sends each line to stderr, to a list in memory, or to both, under two independent switches held
 * in one shared state.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
struct LogState {
  bool capturing = false;
  bool echo = true;
  std::vector<std::string> lines;
};
LogState& state() {
  // Built on first use, so logging also works during static initialisation.
  static LogState s;
  return s;
}
void emit(std::string_view prefix, std::string_view line) {
  LogState& s = state();
  // A string_view need not end in a null, so the lengths are passed.
  if (s.echo) std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
  if (s.capturing) s.lines.emplace_back(std::string(prefix) + std::string(line));
}
}  // namespace

void logLine(std::string_view line) { emit("", line); }
void logError(std::string_view line) { emit("error: ", line); }
void startLogCapture() {
  state().capturing = true;
  state().lines.clear();
}
const std::vector<std::string>& capturedLog() { return state().lines; }
// The lines stay readable until the next startLogCapture clears them.
void stopLogCapture() { state().capturing = false; }
void setLogEcho(bool echo) { state().echo = echo; }

}  // namespace eng
