#pragma once

#include <string>
#include <vector>

namespace engine {

// Runs a program with its arguments as they stand (no shell sees them), its output thrown away,
// and waits for it. Returns its exit status, or -1 when it could not be started or did not exit.
int RunAndWait(const std::vector<std::string>& argv);

} // namespace engine
