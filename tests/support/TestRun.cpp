#include "tests/support/TestRun.h"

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
    return std::filesystem::temp_directory_path()
        / ("zofzof-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
}

class TestRunListener final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { _run = std::make_unique<TestRun>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { _run.reset(); }

private:
    std::unique_ptr<TestRun> _run;
};

} // namespace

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

void StartTestRunsForEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestRunListener);
}
