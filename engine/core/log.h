// Debug log: one line per call to stderr (native, headless) or the browser
// console (web), and an optional in-memory capture for tests and reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

void logLine(std::string_view line);
void logError(std::string_view line);
// While capturing, lines are also kept; the list lives until stopped.
void startLogCapture();
const std::vector<std::string>& capturedLog();
void stopLogCapture();
// Silences stderr echo (headless runs that print a report on stdout keep it).
void setLogEcho(bool echo);

}  // namespace eng
