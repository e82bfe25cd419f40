// The phone's catalogue apps played through the program: the eggs app opened from the home screen,
// its list dragged on by one egg, the creatures app opened, and the phone put away; and the creature
// history of a save whose creature died and was buried.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(CatalogueScriptTest, TheEggsAndCreaturesAppsShowTheirListsAndFooters)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-eggs.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const std::string& output = run.Output();
    EXPECT_EQ(output.find("[PhoneScreenManager]"), std::string::npos) << "the eggs app's template is there";
    EXPECT_NE(output.rfind("[InputManager] Setting CurrentState: Game"), std::string::npos) << "the phone was put away";

    run.ExpectMatchesReference("shots/eggs.png", "phone_eggs");
    run.ExpectMatchesReference("shots/eggs-next.png", "phone_eggs_next");
    run.ExpectMatchesReference("shots/creatures.png", "phone_creatures");
}

TEST(CatalogueScriptTest, TheHistoryShowsTheBuriedCreaturesRowWithItsPhoto)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-history.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json save = run.Json("saves/history.json");
    const nlohmann::json& history = JsonAt(save, "_creatureHistoryData/_creatures");
    ASSERT_EQ(history.size(), 1u) << "one dead creature, shown in the picture";
    EXPECT_EQ(JsonAt(history[0], "_state"), 1) << "it failed";
    EXPECT_EQ(run.Output().find("[CreatureHistoryScreenRow]"), std::string::npos) << "its photo was read";
    run.ExpectMatchesReference("shots/history.png", "phone_history");
}
