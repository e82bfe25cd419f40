// A day of care played through the program (tests/app/scripts/care-day.script): care, the bath, the
// toilet and a meal at the diner, each checked in the save dumped right after it.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const nlohmann::json& Creature(const nlohmann::json& save) { return JsonAt(save, "_currentDevicesData/_devices/0/creatureData"); }

double Recorded(const nlohmann::json& save, const std::string& stat)
{
    return JsonAt(Creature(save), stat + "/_recordedValue").get<double>();
}

std::int64_t RecordedDate(const nlohmann::json& save, const std::string& stat)
{
    return JsonAt(Creature(save), stat + "/_recordedDate").get<std::int64_t>();
}

int Pixels(const nlohmann::json& save) { return JsonAt(Creature(save), "currency").get<int>(); }

// What the save records as given to or eaten by the default species.
nlohmann::json Progress(const nlohmann::json& save, const std::string& list)
{
    for (const nlohmann::json& species : JsonAt(save, "_creatureProgressData/_creatures"))
        if (species.value("id", -1) == 0)
            return species.value(list, nlohmann::json::array());
    return nlohmann::json::array();
}

bool Holds(const nlohmann::json& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

} // namespace

TEST(CareScriptTest, ADayOfCareIsSavedStepByStep)
{
    ScriptRun run = ScriptRun::Play("care-day.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json home = run.Json("saves/0-home.json");
    ASSERT_EQ(JsonAt(Creature(home), "isHatched"), true) << "the egg did not hatch";
    ASSERT_EQ(JsonAt(Creature(home), "creatureID"), 0);
    const int pixels = Pixels(home);
    ASSERT_GE(pixels, 3) << "too few pixels for the care action and the meal";

    // The first action (pet, 1 pixel), which the default species likes: +0.5 care.
    const nlohmann::json care = run.Json("saves/1-care.json");
    EXPECT_EQ(Pixels(care), pixels - 1);
    EXPECT_NEAR(Recorded(care, "_care"), std::min(1.0, Recorded(home, "_care") + 0.5), 1e-6);
    EXPECT_TRUE(Holds(Progress(care, "careActions"), 1001));

    // Eight hours on: the bath writes filth 0 at the later time; nothing is paid.
    const nlohmann::json bath = run.Json("saves/2-bath.json");
    EXPECT_EQ(Recorded(bath, "_filth"), 0);
    EXPECT_GT(RecordedDate(bath, "_filth"), RecordedDate(care, "_filth")) << "the bath was not given";
    EXPECT_EQ(Pixels(bath), pixels - 1);

    const nlohmann::json toilet = run.Json("saves/3-toilet.json");
    EXPECT_EQ(Recorded(toilet, "_bladder"), 0);
    EXPECT_GT(RecordedDate(toilet, "_bladder"), RecordedDate(bath, "_bladder")) << "the toilet was not used";

    // The diner's first food of its first group: an apple (2 pixels, a light snack the species likes)
    // for a creature gone hungry: 0.15 + 0.1 fullness, 0.08 bladder.
    const nlohmann::json meal = run.Json("saves/4-meal.json");
    EXPECT_EQ(Pixels(meal), pixels - 3);
    EXPECT_TRUE(Holds(Progress(meal, "foodEaten"), 10000));
    EXPECT_NEAR(Recorded(meal, "_fullness"), 0.25, 1e-6);
    // The bladder has risen a little in the half minute since the toilet.
    EXPECT_NEAR(Recorded(meal, "_bladder"), 0.08, 0.002);
}
