/*
 * Turns trouble with a run's files into one stderr line and a plain result, so callers only pick
 * an exit code. Output paths are probed before the run, yet writeReport can still fail afterwards
 * and reports that itself. No state is kept between calls.
 */
#include "app/run_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/printable.h"
#include "engine/platform/native/whole_file.h"

void printError(std::string_view what) { std::fprintf(stderr, "tresses: %s\n", eng::printable(what).c_str()); }

bool loadInputScript(const std::string& path, std::vector<eng::ScriptEvent>& events) {
  if (path.empty()) return true;
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // Some platforms let a stream open a directory, which would then read as an empty script.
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
  // Reached only after a full parse, so a bad script leaves the caller's events untouched.
  events = std::move(*parsed);
  return true;
}

namespace {

bool writable(const std::string& path, const char* what) {
  std::string why;
  if (path.empty() || eng::canWriteFile(path, why)) return true;
  printError(std::string("cannot write ") + what + " to " + path + ": " + why);
  return false;
}

}  // namespace

bool outputsWritable(const Options& o) {
  // Only the report treats "-" as stdout; the other two check it as a file name.
  return (o.reportPath == "-" || writable(o.reportPath, "the report")) && writable(o.recordPath, "the recording") &&
         writable(o.audioOutPath, "the sound");
}

int writeReport(const eng::Engine& engine, const std::string& path) {
  if (path.empty()) return 0;
  const std::string text = engine.reportText(2) + "\n";
  std::string why;
  if (path == "-") {
    // fwrite may only fill the buffer, so a full disk can first show at the flush.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    why = std::strerror(errno);
  } else if (eng::writeWholeFile(path, text, why)) {
    return 0;
  }
  printError("cannot write the report to " + (path == "-" ? std::string("stdout") : path) + ": " + why);
  return 1;
}
