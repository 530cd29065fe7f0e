/*
 * Records the input of a run as a script whose first line is the command that replays it. start()
 * notes the screen and options and hooks a recorder into the engine's input, and frameStarts()
 * must then be called each frame to keep its clock and screen size current. The lines gather in
 * memory until close() writes the file, because the header needs the final length.
 */
#include "app/recording.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "app/run_io.h"
#include "engine/platform/native/whole_file.h"
#include "game/autopilot/finger.h"
#include "game/wardrobe/calendar.h"

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);  // reads back as the same double
  return text;
}

// A word for a POSIX shell: quoted unless it is plainly safe.
std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/._-+=,:").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so the string is closed, an escaped quote
  // added and the string opened again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string adsMode(const eng::AdsConfig& ads) {
  switch (ads.mode) {
    case eng::RewardedMode::Always:
      return "always";
    case eng::RewardedMode::Never:
      return "never";
    case eng::RewardedMode::After:
      break;
  }
  return "after=" + number(ads.loadSeconds);
}

// The options besides the screen and the length that make the replay's game
// the recorded one. The autopilot is left out: its touches are recorded.
std::string replayOptions(const Options& o) {
  std::string words = " --seed " + std::to_string(o.seed);
  if (!o.levelsPath.empty()) words += " --levels " + shellWord(o.levelsPath);
  if (o.race) words += " --race";
  if (o.showFps) words += " --fps";
  words += " --ads " + adsMode(o.ads);
  // Written out either way, because the replay is headless and would otherwise switch the rules
  // off.
  words += o.consent.applies ? " --consent applies" : " --consent not-applies";
  // The day decides whether a daily gift waits at the start.
  words += " --date " + calendar::format(o.date ? *o.date : calendar::today());
  return words;
}

}  // namespace

// Writes a recording that is still open; after an explicit close() this does nothing.
RunRecording::~RunRecording() { close(); }

RunRecording::RunRecording(eng::Engine& engine) : engine_(engine) {}

void RunRecording::start(const std::string& path, const Options& options) {
  path_ = path;
  const eng::Screen& screen = engine_.scene().screen();
  options_ = " --screen " + std::to_string(screen.width) + 'x' + std::to_string(screen.height) + replayOptions(options);
  recorder_ = std::make_unique<eng::InputRecorder>([this](std::string_view line) { text_ += line; },
                                                   pilot::kAutopilotFinger);
  engine_.input().setObserver(recorder_.get());
}

double RunRecording::frameStarts(double wallSeconds) {
  // A long stall counts only up to the scene's limit: with a limit of 0.1, a 2 second pause adds
  // 0.1. The recorder gets the same figure the caller gets back, so the two clocks agree.
  const double counted = std::min(wallSeconds, static_cast<double>(engine_.scene().time().maximumDeltaTime));
  if (recorder_) {
    const eng::Screen& screen = engine_.scene().screen();
    recorder_->screenIs(screen.width, screen.height);
    recorder_->frameStarts(counted);
  }
  return counted;
}

bool RunRecording::close() {
  if (!recorder_) return true;
  // Unhooked before the recorder is destroyed, since the input holds only a plain pointer to it.
  engine_.input().setObserver(nullptr);
  const std::string text = "# tresses recording; replay: tresses --headless" + options_ + " --seconds " +
                           number(recorder_->seconds()) + " --input FILE\n" + text_;
  // Comes after seconds() is read and before the write, so a failed write is reported once and a
  // later close() returns true.
  recorder_.reset();
  std::string why;
  if (!eng::writeWholeFile(path_, text, why)) {
    printError("cannot write the recording to " + path_ + ": " + why);
    return false;
  }
  return true;
}
