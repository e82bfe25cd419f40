#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/platform/MemoryPreferences.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <filesystem>

// A runtime of the test's run (TestRun) with every engine system, driven frame by frame with a fixed
// delta; the run's fake wall clock, seeded random source, preferences in memory and data folder.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr float FrameDelta = 1.0f / 30.0f;

    void SetUp() override;
    void TearDown() override;

    // Replaces the runtime with a new, empty one (the run and its services stay); for tables of cases
    // that each need a fresh engine.
    void RestartRuntime();

    void Frame(float delta = FrameDelta);
    void Frames(int count, float delta = FrameDelta);

    engine::Runtime& runtime() { return *_runtime; }
    static TestRun& run() { return TestRun::Current(); }
    engine::FakeWallClock& clock() { return run().clock(); }
    engine::MemoryPreferences& prefs() { return run().prefs(); }
    const std::filesystem::path& dataFolder() const { return TestRun::Current().dataFolder(); }

private:
    engine::Runtime* _runtime = nullptr;
};
