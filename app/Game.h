#pragma once

#include "app/Options.h"

// Starts the engine and the game, runs the frame loop in a window or headless, and shuts down.
// Returns the process exit code.
int RunGame(const Options& options);
