#pragma once

#include <string_view>

// What the program leaves behind when it dies of a fatal signal: a line naming the signal and the
// script step being played, then a backtrace, on the error stream; the signal is then raised again
// so the program still ends by it (and a core is written where the system keeps them). Under the
// address sanitizer its own report does this, and nothing is installed.
class CrashReport {
public:
    static void Install();
    // The step being played, named in the report (cut to a few hundred characters).
    static void SetStep(std::string_view step);
};
