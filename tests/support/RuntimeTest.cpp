#include "tests/support/RuntimeTest.h"

#include "engine/core/Services.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Templates.h"

#include <chrono>
#include <random>

void RuntimeTest::SetUp()
{
    // 2026-03-01 12:00:00 UTC, a fixed and ordinary instant.
    auto clock = std::make_unique<engine::FakeWallClock>(engine::Instant { std::chrono::seconds { 1772366400 } });
    _clock = clock.get();
    engine::Services::SetClock(std::move(clock));
    engine::Services::SetRandom(std::make_unique<engine::Random>(1234));

    std::random_device device;
    _dataFolder = std::filesystem::temp_directory_path() / ("zofzof-test-" + std::to_string(device()));
    engine::Platform::SetDataFolder(_dataFolder);
    auto prefs = std::make_unique<engine::MemoryPreferences>();
    _prefs = prefs.get();
    engine::Platform::SetPreferences(std::move(prefs));

    _runtime = std::make_unique<engine::Runtime>();
}

void RuntimeTest::TearDown()
{
    _runtime.reset();
    engine::Templates::Clear();
    engine::Platform::Reset();
    engine::Services::ResetToDefaults();
    std::error_code error;
    std::filesystem::remove_all(_dataFolder, error);
}

void RuntimeTest::RestartRuntime()
{
    _runtime.reset();
    _runtime = std::make_unique<engine::Runtime>();
}

void RuntimeTest::Frame(float delta) { _runtime->Step(delta); }

void RuntimeTest::Frames(int count, float delta)
{
    for (int i = 0; i < count; ++i)
        _runtime->Step(delta);
}
