#pragma once

#include "engine/core/Log.h"
#include "tests/support/TestRun.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The one run every input of a target shares, as a test's: a fake clock, a seeded random source,
// stores in memory, the game's assets. It is never ended, since at exit the engine's own statics
// may already be gone before it; only its data folder is removed then. The console log is off.
inline TestRun& StartFuzzRun()
{
    static TestRun* run = [] {
        engine::Log::SetConsoleEnabled(false);
        auto* made = new TestRun();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(run->dataFolder(), ignored);
        });
        return made;
    }();
    return *run;
}
