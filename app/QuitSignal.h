#pragma once

// SIGTERM and SIGINT ask the game to quit as closing its window does: the frame loop sees the
// request at its next frame and leaves through the quit path (quit hooks, the final save, the
// reminders handed over). A second signal of either kind while that runs ends the program at once,
// the default way.
class QuitSignal {
public:
    static void Install();
    static bool Received();
    // The signal's short name ("TERM"); "?" before one has come.
    static const char* Name();
};
