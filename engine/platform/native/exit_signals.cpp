/*
 * Replaces the handlers of SIGTERM and SIGINT with one that stores the signal's number for the
 * main loop to poll, and restores the old ones on destruction.
 */
#include "engine/platform/native/exit_signals.h"

#include <csignal>

namespace eng {
namespace {

volatile std::sig_atomic_t caught = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

void onExitSignal(int number) {
  if (!caught) caught = number;  // the first one names the exit code
}

}  // namespace

ExitSignals::ExitSignals() {
  // Cleared before the handlers go in, so a signal arriving during setup is kept.
  caught = 0;
  struct sigaction action {};
  action.sa_handler = onExitSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, &previousTerm);
  ::sigaction(SIGINT, &action, &previousInt);
}

ExitSignals::~ExitSignals() {
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::sigaction(SIGINT, &previousInt, nullptr);
}

bool ExitSignals::requested() const { return caught != 0; }

int ExitSignals::signal() const { return caught; }

// SIGTERM is 15, giving 143.
int ExitSignals::exitCode(int normal) const { return caught ? 128 + caught : normal; }

}  // namespace eng
