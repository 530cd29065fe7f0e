// The headless front end: fixed frame time, scripted input, JSON report.
#pragma once

#include "app/options.h"
#include "engine/platform/native/exit_signals.h"

// Returns the process exit code (0 ok, 2 bad input, 1 could not write);
// a run stops early when `signals` asks.
int runHeadless(const Options& options, const eng::ExitSignals& signals);
