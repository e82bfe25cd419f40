#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// What RunAndWait returns for a program still running at its time limit.
constexpr int RUN_TIMED_OUT = -2;

// Runs a program with its arguments as they stand (no shell sees them), its input and output
// /dev/null, and waits for it, at most `timeLimit`. Returns its exit status, -1 when it could not be
// started or did not exit normally, RUN_TIMED_OUT when it was still running at the limit: then it is
// killed with the processes it started.
int RunAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit = std::chrono::seconds(3));
// As RunAndWait, with what the program writes to its output kept in `output` (its first MiB).
int RunAndRead(const std::vector<std::string>& argv, std::string& output, std::chrono::milliseconds timeLimit = std::chrono::seconds(3));

} // namespace engine
