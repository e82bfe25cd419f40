#pragma once

#include "app/Options.h"

// Starts the engine and the game, runs the frame loop in a window or headless, and shuts down.
// Returns the process exit code.
int RunGame(const Options& options);

// Shows one pending reminder from the data folder's schedule and drops it; for the service
// manager's timers, which run the program while the game is closed. 1 when it was not pending.
int ShowReminder(const Options& options);
