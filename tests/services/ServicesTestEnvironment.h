#pragma once

#include "data/analytics/AnalyticsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/SaveWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

// A save world on the small test catalogues with a started runtime (its HTTP pump and unscaled
// clock), for the services' tests.
class ServicesTestEnvironment : public ::testing::Test {
protected:
    class SilentAnalytics final : public AnalyticsManager {
    public:
        void ZofHatched(CreatureID) override { }
        void EggHatched(EggID) override { }
        void EggUnlocked(EggID) override { }
        void AvatarItemUnlocked(std::string_view) override { }
        void BackgroundUnlocked(std::string_view) override { }
        void DeviceSkinUnlocked(std::string_view) override { }
    };

    void SetUp() override
    {
        _world.emplace(std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "catalogues", _analytics);
        _runtime = &TestRun::Current().context().StartRuntime();
    }
    void TearDown() override
    {
        TestRun::Current().context().EndRuntime();
        _world.reset();
    }

    // The real HTTP client, trusting only the stand-ins' authority.
    static void UseRealHttp(const std::filesystem::path& caFile)
    {
        engine::PlatformServices::Current().UseHttp(std::make_unique<engine::CurlHttpClient>(caFile));
    }

    void Frame(float seconds = 1.0f / 30) { _runtime->Step(seconds); }

    // Runs frames of real time until `done` holds or `limit` has passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        auto deadline = last + limit;
        while (!done()) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = Clock::now();
            Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return true;
    }

    engine::Runtime& runtime() { return *_runtime; }

    SilentAnalytics _analytics;
    std::optional<SaveWorld> _world;
    engine::Runtime* _runtime = nullptr;
};
