/*
 * Checks that state tied to a run lives exactly as long as its RunContext: values, event handlers,
 * assets, the clock, the random source and the runtime. Most run tests open a run in an inner
 * block, change something, let the closing brace end the run, then look at a second run or at the
 * journal. The RunLocal and RunEvent handles are static and outlive the runs, while their contents
 * do not. The AssetCache tests use a cache directly, without a run.
 */
#include "engine/core/AssetCache.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/RunEvent.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Being static, the journal outlives every run, so destructors can still write to it while a run
// ends. Entries also stay from one test to the next, which is why a test that compares it clears
// it first.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Writes its name into the journal when it goes.
struct Noted {
    std::string name;
    explicit Noted(std::string label = "local")
        : name(std::move(label))
    {
    }
    // Each destruction adds a line, a copy's too, so the tests build these in place with
    // make_unique. A RunLocal<Noted> default-constructs its value and therefore shows up as
    // "local".
    ~Noted() { Journal().push_back(name); }
};

// Its object is still alive when the run ends, so the line marks the moment the runtime is torn
// down.
class NotedOnDestroy final : public Component {
protected:
    void OnDestroy() override { Journal().push_back("runtime"); }
};

TEST(RunLocalTest, EveryRunStartsFromTheInitialValue)
{
    static RunLocal<int> counter { 7 };
    static RunLocal<std::vector<int>> list;
    {
        RunContext run;
        EXPECT_EQ(*counter, 7);
        *counter = 9;
        list->push_back(1);
        EXPECT_EQ(*counter, 9);
    }
    RunContext run;
    EXPECT_EQ(*counter, 7) << "a value set in one run never reaches the next";
    EXPECT_TRUE(list->empty());
}

TEST(RunContextTest, EndingGoesRuntimeHooksAssetsThenValuesEachLatestFirst)
{
    static RunLocal<Noted> first;
    Journal().clear();
    {
        RunContext run;
        run.StartRuntime();
        GameObject::Create("object").AddComponent<NotedOnDestroy>();
        // Read before the hooks and assets are added, yet expected last in the journal: the kind
        // of thing decides the order first, and age only counts within a kind.
        first.Get();
        run.AtEnd([] { Journal().push_back("hook 1"); });
        run.AtEnd([] { Journal().push_back("hook 2"); });
        run.Assets().Get<Noted>("a", [](std::string_view) { return std::make_unique<Noted>("asset a"); });
        // An asset whose load loads another: the one it was built from goes last.
        run.Assets().Get<Noted>("b", [&](std::string_view) {
            // This load finishes while "b" is still loading, so the assets are complete in the
            // order a, c, b and are dropped as b, c, a. Asset b may thus still use c in its
            // destructor.
            run.Assets().Get<Noted>("c", [](std::string_view) { return std::make_unique<Noted>("asset c"); });
            return std::make_unique<Noted>("asset b");
        });
        EXPECT_TRUE(Journal().empty());
    }
    EXPECT_EQ(Journal(), (std::vector<std::string> { "runtime", "hook 2", "hook 1", "asset b", "asset c", "asset a", "local" }));
}

TEST(RunContextTest, AValueFirstReadWhileTheRunEndsIsDroppedToo)
{
    static RunLocal<Noted> late;
    struct ReadsLate {
        // Runs while the run's values are being dropped, and creates a new value at that point.
        // Ending must therefore also drop values that appear after it has begun.
        ~ReadsLate() { late.Get(); }
    };
    static RunLocal<std::unique_ptr<ReadsLate>> reader;
    Journal().clear();
    {
        RunContext run;
        *reader = std::make_unique<ReadsLate>();
    }
    EXPECT_EQ(Journal(), (std::vector<std::string> { "local" }));
}

TEST(RunContextTest, TheClockAndTheRandomSourceAreTheRunsOwn)
{
    {
        RunContext run(std::make_unique<FakeWallClock>(Instant { std::chrono::seconds { 1000 } }), std::make_unique<Random>(5));
        EXPECT_EQ(Services::Clock().Now(), Instant { std::chrono::seconds { 1000 } });
        const int first = Services::Rng().Range(0, 1'000'000);
        // Puts a fresh source with the same seed in place mid-run. The next draw repeats the first
        // one only if the new source takes over at once.
        run.UseRandom(std::make_unique<Random>(5));
        EXPECT_EQ(Services::Rng().Range(0, 1'000'000), first) << "the same seed gives the same draws";
    }
    RunContext run;
    EXPECT_NE(dynamic_cast<SystemWallClock*>(&Services::Clock()), nullptr) << "a run without a clock of its own uses the machine's";
}

TEST(RunContextTest, TimeWithoutARuntimeBelongsToTheRun)
{
    {
        RunContext run;
        // No runtime has been started, so the scale has to be kept by the run itself. 0.25 is
        // exact in binary, which makes the plain equality below sound.
        Time::SetTimeScale(0.25f);
        EXPECT_EQ(Time::TimeScale(), 0.25f);
    }
    RunContext run;
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST(RunContextDeathTest, OnlyOneRunAtATime)
{
    // This style runs the test binary again for each death statement instead of only forking, so
    // the child does not depend on threads the parent may have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RunContext run;
            RunContext second;
        },
        "");
    EXPECT_DEATH({ Services::Clock(); }, "") << "a per-run value outside any run";
}

TEST(RunEventTest, HandlersJoinedInARunLeaveWithIt)
{
    static RunEvent<int> changed;
    int seen = 0;
    {
        RunContext run;
        // The handler holds a reference to a local, while the event is static. If it stayed joined
        // after the run, a later Raise could write to a variable that is gone.
        changed.Join([&seen](int value) { seen += value; });
        changed.Raise(2);
        EXPECT_EQ(seen, 2);
        EXPECT_EQ(changed.ListenerCount(), 1);
    }
    RunContext run;
    EXPECT_FALSE(changed.HasListeners());
    changed.Raise(5);
    EXPECT_EQ(seen, 2);
}

struct Asset {
    std::string text;
};

TEST(AssetCacheTest, EachPathIsLoadedOnceAndAMissIsRemembered)
{
    AssetCache cache;
    int loads = 0;
    auto load = [&](std::string_view path) -> std::unique_ptr<Asset> {
        ++loads;
        return path == "missing" ? nullptr : std::make_unique<Asset>(Asset { std::string(path) });
    };
    Asset* first = cache.Get<Asset>("a", load);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get<Asset>("a", load), first);
    EXPECT_EQ(cache.Get<Asset>("missing", load), nullptr);
    EXPECT_EQ(cache.Get<Asset>("missing", load), nullptr);
    // Four calls to Get but two loads: one for "a" and one for "missing", whose null result is
    // kept and not tried again.
    EXPECT_EQ(loads, 2);
    // Contains tells a remembered miss from a path never asked for; Find returns null for both.
    EXPECT_TRUE(cache.Contains<Asset>("missing"));
    EXPECT_EQ(cache.Find<Asset>("missing"), nullptr);
    // Kinds keep apart: the same path is another asset for another kind.
    EXPECT_EQ(cache.Find<Noted>("a"), nullptr);
}

TEST(AssetCacheTest, PutAndForgetReplaceOneEntry)
{
    AssetCache cache;
    // The return type is spelled out because a bare nullptr would otherwise be deduced as
    // nullptr_t, not as an asset pointer.
    auto none = [](std::string_view) -> std::unique_ptr<Asset> { return nullptr; };
    EXPECT_EQ(cache.Get<Asset>("a", none), nullptr);
    Asset* put = cache.Put("a", std::make_unique<Asset>(Asset { "put" }));
    EXPECT_EQ(cache.Find<Asset>("a"), put) << "a put takes the place of a remembered miss";
    cache.Forget<Asset>("a");
    EXPECT_FALSE(cache.Contains<Asset>("a"));
    EXPECT_EQ(cache.Count(), 0u);
}

TEST(AssetCacheTest, ALoadThatLoadsItsOwnPathKeepsTheFirstCopy)
{
    AssetCache cache;
    Asset* inner = nullptr;
    Asset* outer = cache.Get<Asset>("self", [&](std::string_view path) {
        // The inner Get stores its asset before the outer load returns. The outer copy must then
        // be discarded, or the pointer already handed out here would dangle.
        inner = cache.Get<Asset>(path, [](std::string_view) { return std::make_unique<Asset>(Asset { "inner" }); });
        return std::make_unique<Asset>(Asset { "outer" });
    });
    EXPECT_EQ(outer, inner);
    EXPECT_EQ(outer->text, "inner");
    EXPECT_EQ(cache.Count(), 1u);
}

struct SlotJournal {
    static std::vector<std::string>& Entries()
    {
        static std::vector<std::string> entries;
        return entries;
    }
};

class LateSystem final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Audio;
    void BeginFrame() override { SlotJournal::Entries().push_back("audio"); }
};

class EarlySystem final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Input;
    void BeginFrame() override { SlotJournal::Entries().push_back("input"); }
};

TEST(RuntimeSystemsTest, FrameOrderFollowsTheSlotsNotTheOrderOfInstalling)
{
    RunContext run;
    run.SetSystemInstaller([](Runtime& runtime) {
        // Installed in the reverse of the expected frame order, so running by order of installing
        // would give "audio", "input" and fail.
        runtime.AddSystem<LateSystem>();
        runtime.AddSystem<EarlySystem>();
    });
    Runtime& runtime = run.StartRuntime();
    SlotJournal::Entries().clear();
    runtime.Step(0.1f);
    EXPECT_EQ(SlotJournal::Entries(), (std::vector<std::string> { "input", "audio" }));
    EXPECT_NE(runtime.GetSystem<EarlySystem>(), nullptr);

    Runtime& fresh = run.StartRuntime();
    EXPECT_NE(fresh.GetSystem<LateSystem>(), nullptr) << "every runtime of the run gets the systems";
    run.EndRuntime();
    // Built directly and not through the run, so the run's installer is not applied to it.
    Runtime bare;
    EXPECT_EQ(bare.GetSystem<LateSystem>(), nullptr);
}

} // namespace
