// Order after removal: routines keep stepping in start order and roots keep their order, whatever
// was removed between them and however the lists close their gaps.
#include "tests/support/RuntimeTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> stepped;

struct Ticker : Component {
    Routine Tick(std::string label)
    {
        for (;;) {
            co_await WaitFrame {};
            stepped.push_back(label);
        }
    }

    // Stops `victim` from inside its own step and starts a new routine, both in the middle of a walk.
    Routine StopAndStart(std::string label, RoutineHandle* victim, Ticker* starter)
    {
        co_await WaitFrame {};
        stepped.push_back(label);
        victim->Stop();
        starter->StartRoutine(starter->Tick(label + " started"));
    }
};

} // namespace

class RemovalOrderTest : public RuntimeTest {
protected:
    std::vector<std::string> StepOnce()
    {
        stepped.clear();
        Frame();
        return stepped;
    }

    Ticker& MakeTicker(const char* name) { return GameObject::Create(name).AddComponent<Ticker>(); }

    static std::vector<std::string> RootNames(const Scene& scene)
    {
        std::vector<std::string> names;
        for (GameObject* root : scene.GetRootGameObjects())
            names.push_back(root->Name());
        return names;
    }
};

TEST_F(RemovalOrderTest, RoutinesStepInStartOrderAfterOthersEnd)
{
    Ticker& a = MakeTicker("a");
    Ticker& b = MakeTicker("b");
    Ticker& c = MakeTicker("c");
    a.StartRoutine(a.Tick("a1"));
    b.StartRoutine(b.Tick("b1"));
    RoutineHandle c1 = c.StartRoutine(c.Tick("c1"));
    a.StartRoutine(a.Tick("a2"));
    c.StartRoutine(c.Tick("c2"));
    b.StartRoutine(b.Tick("b2"));
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "a1", "b1", "c1", "a2", "c2", "b2" }));

    Destroy(b.gameObject());
    c1.Stop();
    Frame(); // the destroy is carried out at the end of this frame
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "a1", "a2", "c2" }));

    Ticker& newcomer = MakeTicker("newcomer");
    newcomer.StartRoutine(newcomer.Tick("n1"));
    c.StartRoutine(c.Tick("c3"));
    a.StartRoutine(a.Tick("a3"));
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "a1", "a2", "c2", "n1", "c3", "a3" }));
    c.StopAllRoutines();
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "a1", "a2", "n1", "a3" }));
}

TEST_F(RemovalOrderTest, ARoutineStoppedOrStartedDuringTheWalkKeepsTheOrder)
{
    Ticker& a = MakeTicker("a");
    Ticker& b = MakeTicker("b");
    RoutineHandle later;
    RoutineHandle earlier = a.StartRoutine(a.Tick("earlier"));
    a.StartRoutine(a.StopAndStart("stopper", &later, &b));
    later = b.StartRoutine(b.Tick("later"));
    RoutineHandle second = a.StartRoutine(a.StopAndStart("second stopper", &earlier, &a));
    b.StartRoutine(b.Tick("last"));

    // The later one is stopped before its turn; the earlier one after it has stepped. Routines started
    // during the walk wait for the next frame and come after every older one.
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "earlier", "stopper", "second stopper", "last" }));
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "last", "stopper started", "second stopper started" }));
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(earlier.IsRunning());
    EXPECT_FALSE(later.IsRunning());
}

TEST_F(RemovalOrderTest, ManyOwnersEndingLeaveTheOthersRunning)
{
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 64; ++i) {
        Ticker& ticker = MakeTicker("ticker");
        ticker.StartRoutine(ticker.Tick(std::to_string(i)));
        tickers.push_back(&ticker);
    }
    Frame();
    std::vector<std::string> expected;
    for (int i = 0; i < 64; ++i) {
        if (i % 3 == 0)
            expected.push_back(std::to_string(i));
        else if (i % 3 == 1)
            Destroy(tickers[static_cast<std::size_t>(i)]->gameObject());
        else
            tickers[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    }
    Frame();
    EXPECT_EQ(StepOnce(), expected);
    EXPECT_EQ(runtime().Routines().RunningCount(), static_cast<int>(expected.size()));
}

TEST_F(RemovalOrderTest, AHandleOfAnEndedRoutineNeverReachesTheOneStartedAfterIt)
{
    Ticker& a = MakeTicker("a");
    RoutineHandle ended = a.StartRoutine(a.Tick("ended"));
    ended.Stop();
    // The next routines may take the ended one's place; its handle must not reach them.
    RoutineHandle next = a.StartRoutine(a.Tick("next"));
    Ticker& b = MakeTicker("b");
    RoutineHandle other = b.StartRoutine(b.Tick("other"));
    EXPECT_NE(next, ended);
    EXPECT_FALSE(ended.IsRunning());
    ended.Stop();
    a.StopRoutine(ended);
    EXPECT_TRUE(next.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "next", "other" }));

    // An owner whose object slot is taken by a new object does not hand its routines on.
    Destroy(a.gameObject());
    Frame();
    Ticker& successor = MakeTicker("successor");
    successor.StartRoutine(successor.Tick("successor"));
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other", "successor" }));
    successor.StopAllRoutines();
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other" }));
}

// A routine's local whose end, when its routine is stopped, stops another of the same owner and
// starts a new one.
struct OnEnd {
    std::function<void()> action;
    ~OnEnd()
    {
        if (action)
            action();
    }
};

struct Chained : Component {
    Routine Tick(std::string label)
    {
        for (;;) {
            co_await WaitFrame {};
            stepped.push_back(label);
        }
    }

    Routine TickAndOnEnd(std::string label, std::function<void()> onEnd)
    {
        OnEnd end { std::move(onEnd) };
        co_await Tick(std::move(label));
    }
};

struct RemovalCase {
    const char* name;
    bool (*removed)(int index, int count);
};

// Which of `count` objects in a row are destroyed.
const RemovalCase REMOVALS[] = {
    { "a_few_in_the_middle", [](int i, int) { return i == 3 || i == 17 || i == 18; } },
    { "most", [](int i, int) { return i % 5 != 0; } },
    { "the_first_half_and_more", [](int i, int count) { return i < count * 3 / 4; } },
    { "the_last_ones", [](int i, int count) { return i >= count - 4; } },
    { "all_but_the_last", [](int i, int count) { return i < count - 1; } },
    { "all", [](int, int) { return true; } },
};

class RootRemovalTest : public RemovalOrderTest, public ::testing::WithParamInterface<RemovalCase> { };

TEST_P(RootRemovalTest, RootsKeepTheirOrderAndPositions)
{
    constexpr int COUNT = 40;
    Scene& scene = runtime().ActiveScene();
    std::vector<GameObject*> roots;
    for (int i = 0; i < COUNT; ++i)
        roots.push_back(&GameObject::Create("r" + std::to_string(i)));
    std::vector<std::string> expected;
    for (int i = 0; i < COUNT; ++i) {
        if (GetParam().removed(i, COUNT))
            Destroy(*roots[static_cast<std::size_t>(i)]);
        else
            expected.push_back("r" + std::to_string(i));
    }
    Frame();
    EXPECT_EQ(RootNames(scene), expected);
    ASSERT_EQ(scene.rootCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < scene.rootCount(); ++i)
        EXPECT_EQ(scene.GetRootGameObjects()[static_cast<std::size_t>(i)]->transform().GetSiblingIndex(), i);

    GameObject& added = GameObject::Create("added");
    expected.push_back("added");
    EXPECT_EQ(RootNames(scene), expected);
    EXPECT_EQ(added.transform().GetSiblingIndex(), static_cast<int>(expected.size()) - 1);

    added.transform().SetSiblingIndex(1);
    expected.pop_back();
    expected.insert(expected.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(expected.size())), "added");
    EXPECT_EQ(RootNames(scene), expected);
    EXPECT_EQ(added.transform().GetSiblingIndex(), std::min(1, static_cast<int>(expected.size()) - 1));

    // A root moved to the persistent scene leaves this one's order, the others closing up.
    DontDestroyOnLoad(added);
    std::erase(expected, "added");
    EXPECT_EQ(RootNames(scene), expected);
    EXPECT_EQ(RootNames(runtime().PersistentScene()), (std::vector<std::string> { "added" }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootRemovalTest, ::testing::ValuesIn(REMOVALS), [](const auto& info) { return std::string(info.param.name); });

class ChildRemovalTest : public RemovalOrderTest, public ::testing::WithParamInterface<RemovalCase> {
protected:
    static std::vector<std::string> ChildNames(const Transform& parent)
    {
        std::vector<std::string> names;
        for (const auto& child : parent.Children())
            names.push_back(child->Name());
        return names;
    }

    // Every way of reading the children agrees with the expected order.
    static void ExpectChildren(const Transform& parent, const std::vector<std::string>& expected)
    {
        EXPECT_EQ(ChildNames(parent), expected);
        ASSERT_EQ(parent.childCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < parent.childCount(); ++i) {
            EXPECT_EQ(parent.GetChild(i).gameObject().Name(), expected[static_cast<std::size_t>(i)]);
            EXPECT_EQ(parent.GetChild(i).GetSiblingIndex(), i);
        }
    }
};

TEST_P(ChildRemovalTest, ChildrenKeepTheirOrderAndPositions)
{
    constexpr int COUNT = 40;
    GameObject& parent = GameObject::Create("parent");
    Transform& transform = parent.transform();
    std::vector<GameObject*> children;
    for (int i = 0; i < COUNT; ++i)
        children.push_back(&GameObject::Create("c" + std::to_string(i), transform));
    std::vector<std::string> expected;
    for (int i = 0; i < COUNT; ++i) {
        if (GetParam().removed(i, COUNT))
            Destroy(*children[static_cast<std::size_t>(i)]);
        else
            expected.push_back("c" + std::to_string(i));
    }
    Frame();
    ExpectChildren(transform, expected);

    // Children added and moved while earlier ones leave gaps that nothing has read yet.
    for (int i = 0; i < COUNT; ++i)
        if (!GetParam().removed(i, COUNT) && i % 2 == 0) {
            DestroyImmediate(*children[static_cast<std::size_t>(i)]);
            std::erase(expected, "c" + std::to_string(i));
        }
    GameObject& added = GameObject::Create("added", transform);
    expected.push_back("added");
    EXPECT_EQ(added.transform().GetSiblingIndex(), static_cast<int>(expected.size()) - 1);
    ExpectChildren(transform, expected);

    added.transform().SetSiblingIndex(1);
    expected.pop_back();
    expected.insert(expected.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(expected.size())), "added");
    ExpectChildren(transform, expected);
    EXPECT_EQ(transform.Find("added"), &added.transform());

    // A child moved to another parent leaves this one's order, the others closing up.
    GameObject& other = GameObject::Create("other");
    added.transform().SetParent(&other.transform());
    std::erase(expected, "added");
    ExpectChildren(transform, expected);
    ExpectChildren(other.transform(), { "added" });
    EXPECT_EQ(transform.Find("added"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildRemovalTest, ::testing::ValuesIn(REMOVALS), [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemovalOrderTest, StoppingAllOfAnOwnersRoutinesKeepsOnlyThoseStartedMeanwhile)
{
    Chained& owner = GameObject::Create("owner").AddComponent<Chained>();
    Ticker& other = MakeTicker("other");
    other.StartRoutine(other.Tick("other"));
    // More routines than are noted without allocating; the first one's end stops a later one and
    // starts a newcomer on the same owner while the others are being stopped.
    RoutineHandle victim;
    owner.StartRoutine(owner.TickAndOnEnd("first", [&] {
        victim.Stop();
        owner.StartRoutine(owner.Tick("newcomer"));
    }));
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 11; ++i) {
        handles.push_back(owner.StartRoutine(owner.Tick("t" + std::to_string(i))));
        if (i == 4)
            victim = handles.back();
    }
    ASSERT_EQ(StepOnce().size(), 13u);

    owner.StopAllRoutines();
    for (const RoutineHandle& handle : handles)
        EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other", "newcomer" }));
    // The newcomer is the owner's only routine now, and stops with the owner's next stop; so do
    // those started after it.
    owner.StopAllRoutines();
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other" }));
    owner.StartRoutine(owner.Tick("again"));
    owner.StartRoutine(owner.Tick("last"));
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other", "again", "last" }));
    owner.StopAllRoutines();
    EXPECT_EQ(StepOnce(), (std::vector<std::string> { "other" }));
    EXPECT_EQ(runtime().Routines().RunningCount(), 1);
}
