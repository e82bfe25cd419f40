#include "tests/support/TestRun.h"

#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/run/EngineRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <unistd.h>

namespace {

TestRun* current = nullptr;

std::filesystem::path NewDataFolder()
{
    // The process id keeps apart the binaries ctest runs side by side, the random part the tests of one.
    std::random_device device;
    return std::filesystem::temp_directory_path() / ("zofzof-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
}

class TestRunListener final : public ::testing::EmptyTestEventListener {
public:
    // The screen's size belongs to the process (the window's): a suite or a test that changes it
    // gets it back as it found it, so no later test sees its size.
    void OnTestSuiteStart(const ::testing::TestSuite&) override { _suiteScreen = ScreenNow(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Restore(_suiteScreen); }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        _testScreen = ScreenNow();
        _run = std::make_unique<TestRun>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        _run.reset();
        Restore(_testScreen);
    }

private:
    struct ScreenState {
        int width;
        int height;
        float dpi;
    };
    static ScreenState ScreenNow() { return { engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi() }; }
    static void Restore(const ScreenState& state)
    {
        engine::Screen::SetSize(state.width, state.height);
        engine::Screen::SetDpi(state.dpi);
    }

    std::unique_ptr<TestRun> _run;
    ScreenState _suiteScreen {};
    ScreenState _testScreen {};
};

} // namespace

engine::MemoryPreferences& TestRun::prefs()
{
    if (auto* current = dynamic_cast<engine::MemoryPreferences*>(&engine::PlatformServices::Current().Prefs()))
        return *current;
    return *_prefs;
}

TestRun::TestRun()
    : _dataFolder(NewDataFolder())
{
    engine::RunSettings settings;
    auto clock = std::make_unique<engine::FakeWallClock>(engine::Instant { std::chrono::seconds { 1772366400 } });
    _clock = clock.get();
    settings.clock = std::move(clock);
    settings.random = std::make_unique<engine::Random>(1234);
    settings.dataFolder = _dataFolder;
    auto prefs = std::make_unique<engine::MemoryPreferences>();
    _prefs = prefs.get();
    settings.preferences = std::move(prefs);
    auto http = std::make_unique<engine::FakeHttpClient>();
    _http = http.get();
    settings.http = std::move(http);
    auto cloud = std::make_unique<engine::FakeCloudSave>();
    _cloud = cloud.get();
    settings.cloudSave = std::move(cloud);
    auto credentials = std::make_unique<engine::MemoryCredentialStore>();
    _credentials = credentials.get();
    settings.credentials = std::move(credentials);
    _context = engine::StartRun(std::move(settings));
    current = this;
}

TestRun::~TestRun()
{
    _context.reset();
    current = nullptr;
    std::error_code error;
    std::filesystem::remove_all(_dataFolder, error);
}

TestRun& TestRun::Current()
{
    if (!current) {
        ADD_FAILURE() << "No test run: this runs outside a test";
        std::abort();
    }
    return *current;
}

bool TestRun::Exists() { return current != nullptr; }

void TestRun::UseAssets(const std::filesystem::path& root) { engine::Resources::UseRoot(root); }

void StartTestRunsForEveryTest() { ::testing::UnitTest::GetInstance()->listeners().Append(new TestRunListener); }
