// ExitSignals: SIGTERM and SIGINT (a session ending, Ctrl+C) become a request
// to stop, so the front end leaves its loop at the next frame and saves on
// the way out instead of dying with what it holds in memory.
//
// While an ExitSignals lives, the two signals only set a flag; destruction
// puts the previous handlers back. One at a time per process: make it first
// thing in main, so no signal finds the default action (death, no report),
// and keep it to the end, so a second signal cannot cut short the saving and
// the report. System calls a signal interrupts carry on (SA_RESTART): a
// report half-written into a pipe is not given up.
//
//     eng::ExitSignals signals;
//     while (!signals.requested()) frame();
//     engine.persist();
//     return signals.exitCode(0);   // 128 + the signal's number after one
#pragma once

namespace eng {

class ExitSignals {
 public:
  ExitSignals();
  ~ExitSignals();
  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

  bool requested() const;
  // The signal that asked to stop, 0 when none did.
  int signal() const;
  // `normal` when no signal came, else the shell's 128 + signal number.
  int exitCode(int normal) const;
};

}  // namespace eng
