#pragma once

#include "engine/core/RunContext.h"
#include "engine/core/WallClock.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/MemoryPreferences.h"

#include <filesystem>
#include <memory>

// The run of one test. The test support starts it before the test's fixture is made and ends it
// after the fixture is gone, so every test begins on a fresh run and leaves nothing behind: the
// engine systems in each runtime it starts, a fake clock at 2026-03-01 12:00:00 UTC (offset 0), a
// random source seeded with 1234, preferences in memory, fake HTTP (nothing answers until scripted),
// a fake cloud save, credentials in memory, the build's assets as resources and a data folder of its
// own (removed at the end; notifications and achievements keep their files in it).
class TestRun {
public:
    TestRun();
    ~TestRun();
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // The running test's run; outside a test (a suite's set-up) there is none.
    static TestRun& Current();
    static bool Exists();

    engine::RunContext& context() { return *_context; }
    engine::FakeWallClock& clock() { return *_clock; }
    // The store in use: the run's own, or the store in memory a test put in its place.
    engine::MemoryPreferences& prefs();
    engine::FakeHttpClient& http() { return *_http; }
    engine::FakeCloudSave& cloud() { return *_cloud; }
    engine::MemoryCredentialStore& credentials() { return *_credentials; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    // Reads resources from `root` for the rest of the test; before anything is loaded from the old root.
    void UseAssets(const std::filesystem::path& root);

private:
    std::filesystem::path _dataFolder;
    std::unique_ptr<engine::RunContext> _context;
    engine::FakeWallClock* _clock = nullptr;
    engine::MemoryPreferences* _prefs = nullptr;
    engine::FakeHttpClient* _http = nullptr;
    engine::FakeCloudSave* _cloud = nullptr;
    engine::MemoryCredentialStore* _credentials = nullptr;
};

// The test support's main() registers this listener: it starts a TestRun for every test.
void StartTestRunsForEveryTest();
