// The desktop front end: a resizable portrait window, the mouse as the
// finger, the game drawn every frame at the display's pace.
#pragma once

#include "app/options.h"
#include "engine/platform/native/exit_signals.h"

// Returns the process exit code (0 closed normally, 1 no window, 2 bad levels);
// `signals` close the window as the player would.
int runWindow(const Options& options, const eng::ExitSignals& signals);
