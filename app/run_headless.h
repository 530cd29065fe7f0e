// The headless front end: fixed frame time, scripted input, JSON report.
#pragma once

#include "app/options.h"

// Returns the process exit code (0 ok, 2 bad input, 1 could not write).
int runHeadless(const Options& options);
