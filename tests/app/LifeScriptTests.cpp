// The egg selection, idle-love, sleep and stats screens played through the program: a family's next
// creature chosen from the eggs the player has, hatched and giving its idle love after time away; a
// new creature put to bed, woken and looked at, then found again thirty hours later.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono;

namespace {

constexpr const char* SLOT_0 = "_currentDevicesData/_devices/0/creatureData/";

// A data folder whose first device waits for the next egg of a family already traded in once: a new
// player's save, written by a run of the program, with the slot's lineage set.
ScriptRun FamilyWaitingForItsNextEgg()
{
    ScriptRun first = ScriptRun::PlayText("wait 1s\nquit\n");
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
    EditSave(first.DataFolder(),
        [](nlohmann::json& save) { save["_currentDevicesData"]["_devices"][0]["creatureData"]["familyLineageLength"] = 1; });
    return first;
}

const nlohmann::json& Slot0(const nlohmann::json& save, const std::string& field) { return JsonAt(save, SLOT_0 + field); }

} // namespace

TEST(LifeScriptTest, AFamilysNextEggIsChosenAmongTheUnlockedEggsHatchedAndGivesItsIdleLove)
{
    ScriptRun prepared = FamilyWaitingForItsNextEgg();
    ScriptRun::Options options;
    options.dataFolder = prepared.DataFolder();
    options.size = "640x360"; // the device's little screen large enough to compare
    ScriptRun run = ScriptRun::Play("life-family-egg.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json refused = run.Json("saves/refused.json");
    EXPECT_EQ(Slot0(refused, "isInitialized"), false) << "a locked egg cannot be chosen";
    EXPECT_EQ(Slot0(refused, "familyLineageLength"), 1);

    const nlohmann::json chosen = run.Json("saves/chosen.json");
    EXPECT_EQ(Slot0(chosen, "isInitialized"), true);
    EXPECT_EQ(Slot0(chosen, "eggID"), 0) << "the plain egg";
    EXPECT_EQ(Slot0(chosen, "isHatched"), false);

    const nlohmann::json hatched = run.Json("saves/hatched.json");
    ASSERT_EQ(Slot0(hatched, "isHatched"), true) << run.Output();
    const int experience = Slot0(hatched, "experience").get<int>();

    const nlohmann::json claimed = run.Json("saves/claimed.json");
    EXPECT_EQ(Slot0(claimed, "experience").get<int>(), experience + 5) << "one claim; the doubler stand-in declines";
    EXPECT_GT(SavedInstant(Slot0(claimed, "_idleLoveDate").get<std::int64_t>()),
        SavedInstant(Slot0(hatched, "_idleLoveDate").get<std::int64_t>()))
        << "the next idle love is later";

    // The device's screen is a small part of the frame, and two of its screens differ in fewer than
    // 200 of its pixels: the share must be tight to notice a screen changing.
    run.ExpectMatchesReference("shots/egg-select.png", "life_egg_select", 0.0002);
    run.ExpectMatchesReference("shots/idle-love.png", "life_idle_love", 0.0002);
}

namespace {

// The value of a goal in a save dump; 0 when the goal has not been counted yet.
int GoalValue(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", -1) == type)
            return goal.value("value", 0);
    return 0;
}

double HoursBetween(const nlohmann::json& from, const nlohmann::json& to)
{
    return duration<double, std::ratio<3600>>(SavedInstant(to.get<std::int64_t>()) - SavedInstant(from.get<std::int64_t>())).count();
}

} // namespace

TEST(LifeScriptTest, ANewCreatureIsPutToBedWokenAndLookedAtThenFoundAliveThirtyHoursLater)
{
    constexpr int PUT_TO_SLEEP_GOAL = 12;
    constexpr int SLEEPING = 1;
    ScriptRun run = ScriptRun::Play("life-bedtime.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json hatched = run.Json("saves/hatched.json");
    ASSERT_EQ(Slot0(hatched, "isHatched"), true) << run.Output();
    EXPECT_EQ(GoalValue(hatched, PUT_TO_SLEEP_GOAL), 0);

    const nlohmann::json asleep = run.Json("saves/asleep.json");
    EXPECT_EQ(Slot0(asleep, "currentActivity"), SLEEPING);
    EXPECT_EQ(GoalValue(asleep, PUT_TO_SLEEP_GOAL), 1);
    EXPECT_EQ(Slot0(asleep, "isSleepSpeedDoubled"), false) << "no doubler before the first-sleep tutorial";

    const nlohmann::json awake = run.Json("saves/awake.json");
    EXPECT_EQ(Slot0(awake, "currentActivity"), 0);

    const nlohmann::json home = run.Json("saves/home.json");
    const auto& visited = JsonAt(home, "_playerProgressData/_screensVisited");
    EXPECT_NE(std::find(visited.begin(), visited.end(), 130), visited.end()) << "the sleep icon's visit";
    EXPECT_NE(std::find(visited.begin(), visited.end(), 1000), visited.end()) << "the stats icon's visit";

    // Before its family's first trade-in a creature dies only after ten days without a look: thirty
    // hours away it is alive, looked at on the return, and its end moves to ten days after that.
    const nlohmann::json after = run.Json("saves/after.json");
    EXPECT_EQ(Slot0(after, "failState"), 0);
    EXPECT_GE(HoursBetween(Slot0(home, "_lastVisitDate"), Slot0(after, "_lastVisitDate")), 30.0);
    EXPECT_NEAR(HoursBetween(Slot0(after, "_lastVisitDate"), Slot0(after, "_failDate")), 240.0, 0.1);

    run.ExpectMatchesReference("shots/bedtime.png", "life_bedtime", 0.0002);
    run.ExpectMatchesReference("shots/stats.png", "life_stats", 0.0002);
}
