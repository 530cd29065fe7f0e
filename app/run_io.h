// What the headless and the window front ends share around a run: reading
// the --input script, checking and writing the run's output files, and
// printing error lines with whatever bytes they quote shown escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "engine/platform/headless/input_script.h"
#include "engine/runtime/engine.h"

// "tresses: <what>" on stderr, control and non-UTF-8 bytes escaped.
void printError(std::string_view what);
// The events of the script at `path` (none for an empty path); false after
// printing why when it cannot be read or has a bad line.
bool loadInputScript(const std::string& path, std::vector<eng::ScriptEvent>& events);
// Whether every file the run will write (--report, --record, --audio-out)
// can be written; false after printing why for the first that cannot.
// Checked before the run, so an hour of play is not lost to a typing error.
bool outputsWritable(const Options& options);
// Writes the report to `path` ("-" is stdout, empty writes nothing), a file
// whole or not at all. Returns the exit code: 0, or 1 after printing why it could not.
int writeReport(const eng::Engine& engine, const std::string& path);
