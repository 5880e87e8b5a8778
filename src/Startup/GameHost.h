#pragma once
// Runs the game in a window (or offscreen) until it quits or the run's limit is reached.
#include "Startup/AppOptions.h"

// Returns the process exit status.
int RunGame(const AppOptions& options);
