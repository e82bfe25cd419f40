// A new creature out on the map, played through the program (tests/app/scripts/map-town.script): the
// walk through the town, the hospital and the graveyard that send it away, and the way home, with
// the save checked after each step.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono;

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";

std::vector<int> VisitedPlaces(const nlohmann::json& save)
{
    const nlohmann::json& visited = JsonAt(save, "_playerProgressData/_mapScreensVisited");
    return visited.is_array() ? visited.get<std::vector<int>>() : std::vector<int> {};
}

int GoalValue(const nlohmann::json& save, int type)
{
    const nlohmann::json& goals = JsonAt(save, "_playerProgressData/_goals");
    if (goals.is_array())
        for (const nlohmann::json& goal : goals)
            if (goal.value("type", -1) == type)
                return goal.value("value", 0);
    return 0;
}

const nlohmann::json& Creature(const nlohmann::json& save, const std::string& field)
{
    return JsonAt(save, std::string(CREATURE) + "/" + field);
}

constexpr int MAP_SCREEN_VISITED_GOAL = 101;
constexpr int SICKNESSES_CURED_GOAL = 14;

} // namespace

TEST(MapScriptTest, ANewCreatureWalksTheTownAndIsSentBackWhereItCannotGo)
{
    ScriptRun run = ScriptRun::Play("map-town.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json home = run.Json("saves/01-home.json");
    ASSERT_EQ(Creature(home, "isHatched"), true) << run.Output();
    const int pixels = Creature(home, "currency").get<int>();
    ASSERT_LT(pixels, 10) << "a new creature could pay for a cure";
    EXPECT_TRUE(VisitedPlaces(home).empty());

    const nlohmann::json map = run.Json("saves/02-map.json");
    EXPECT_EQ(GoalValue(map, MAP_SCREEN_VISITED_GOAL), 1) << "the map was not opened once";
    EXPECT_TRUE(VisitedPlaces(map).empty());

    // Sick after the days away, but too poor: nothing paid, nothing cured, the hospital visited.
    const nlohmann::json hospital = run.Json("saves/03-hospital.json");
    EXPECT_EQ(VisitedPlaces(hospital), std::vector<int> { 2000 });
    EXPECT_EQ(Creature(hospital, "currency"), pixels);
    const engine::Instant sickFrom = SavedInstant(Creature(hospital, "_sickDate").get<std::int64_t>());
    const engine::Instant daysLater = sys_days { 2026y / March / 8 } + hours { 18 };
    EXPECT_LT(sickFrom, daysLater) << "the creature was not sick when it came to the hospital";
    EXPECT_EQ(Creature(hospital, "failState"), 0);
    EXPECT_EQ(GoalValue(hospital, SICKNESSES_CURED_GOAL), 0);

    const nlohmann::json graveyard = run.Json("saves/04-graveyard.json");
    EXPECT_EQ(VisitedPlaces(graveyard), (std::vector<int> { 2000, 4000 }));
    EXPECT_EQ(Creature(graveyard, "failState"), 0) << "the graveyard ended the creature before any trade-in";

    const nlohmann::json back = run.Json("saves/05-home-again.json");
    EXPECT_EQ(VisitedPlaces(back), (std::vector<int> { 2000, 4000, 0 })) << "the back key did not walk all the way home";
    EXPECT_EQ(Creature(back, "currency"), pixels);
    // Once per map screen: opened from home, from the hospital and from the graveyard.
    EXPECT_EQ(GoalValue(back, MAP_SCREEN_VISITED_GOAL), 3);
}

TEST(MapScriptTest, ASickCreatureWithEnoughPixelsIsCuredAtTheHospital)
{
    ScriptRun run = ScriptRun::Play("map-cure.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json paidUp = run.Json("saves/02-paid-up.json");
    const int pixels = Creature(paidUp, "currency").get<int>();
    ASSERT_GE(pixels, 10) << "two won games did not pay for a cure";

    const nlohmann::json sick = run.Json("saves/03-sick.json");
    const engine::Instant sickFrom = SavedInstant(Creature(sick, "_sickDate").get<std::int64_t>());
    const engine::Instant daysLater = sys_days { 2026y / March / 8 } + hours { 18 };
    ASSERT_LT(sickFrom, daysLater) << "the creature was not sick when it came to the hospital";

    // Paid and cured: the next sickness lies ahead of the clock, ten pixels are gone.
    const nlohmann::json cured = run.Json("saves/04-cured.json");
    EXPECT_EQ(Creature(cured, "currency"), pixels - 10);
    EXPECT_GT(SavedInstant(Creature(cured, "_sickDate").get<std::int64_t>()), daysLater);
    EXPECT_EQ(GoalValue(cured, SICKNESSES_CURED_GOAL), 1);
    EXPECT_EQ(Creature(cured, "failState"), 0);
    const std::vector<int> visited = VisitedPlaces(cured);
    EXPECT_NE(std::find(visited.begin(), visited.end(), 2000), visited.end());
}
