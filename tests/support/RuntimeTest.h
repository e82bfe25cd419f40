#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/platform/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// A fresh engine per test: a runtime driven frame by frame with a fixed delta, a fake wall clock,
// a seeded random source, preferences in memory and a data folder of its own.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr float FrameDelta = 1.0f / 30.0f;

    void SetUp() override;
    void TearDown() override;

    // Replaces the runtime with a new, empty one (the services stay); for tables of cases that each
    // need a fresh engine.
    void RestartRuntime();

    void Frame(float delta = FrameDelta);
    void Frames(int count, float delta = FrameDelta);

    engine::Runtime& runtime() { return *_runtime; }
    engine::FakeWallClock& clock() { return *_clock; }
    engine::MemoryPreferences& prefs() { return *_prefs; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

private:
    std::unique_ptr<engine::Runtime> _runtime;
    engine::FakeWallClock* _clock = nullptr;
    engine::MemoryPreferences* _prefs = nullptr;
    std::filesystem::path _dataFolder;
};
