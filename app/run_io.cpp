/*
 * Reads the whole script before parsing it and builds the whole report before opening its file;
 * failures are printed and returned, not thrown.
 */
#include "app/run_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/printable.h"

void printError(std::string_view what) { std::fprintf(stderr, "tresses: %s\n", eng::printable(what).c_str()); }

bool loadInputScript(const std::string& path, std::vector<eng::ScriptEvent>& events) {
  if (path.empty()) return true;
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // On Linux a directory can open as a stream and would then pass for an empty script.
  if (!in || std::filesystem::is_directory(path, ec)) {
    printError("cannot read input script " + path);
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  auto parsed = eng::parseInputScript(text, error);
  if (!parsed) {
    printError("input script " + path + ": " + error);
    return false;
  }
  // Reached only after a full parse, so a failed load leaves the caller's events as they were.
  events = std::move(*parsed);
  return true;
}

int writeReport(const eng::Engine& engine, const std::string& path) {
  if (path.empty()) return 0;
  const std::string text = engine.reportText(2) + "\n";
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return 0;
  }
  std::ofstream out(path, std::ios::binary);
  // Flushing here brings out a late write error, such as a full disk, which the destructor would
  // swallow.
  if (!(out << text) || !out.flush()) {
    printError("cannot write the report to " + path);
    return 1;
  }
  return 0;
}
