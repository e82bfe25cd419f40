/*
 * Plays scripts through the program and checks the background scenes by log lines, dumped saves
 * and reference pictures. The office test needs one run; the lodge test needs two, the first
 * writing a save that is edited before the second plays on the same data folder.
 */
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int SNOW_EGG = 10000;

bool EggUnlocked(const nlohmann::json& save, int egg)
{
    for (const auto& entry : JsonAt(save, "_eggData/eggs"))
        if (entry.at("id") == egg)
            return entry.at("isUnlocked").get<bool>();
    // An egg with no entry in the save counts as locked.
    return false;
}

// A new player's save, written by a run of the program, with the lodge unlocked and chosen.
ScriptRun PlayerInTheLodge()
{
    // The program writes the save itself, so the edit below changes just the background fields.
    ScriptRun first = ScriptRun::PlayText("wait 1s\nquit\n");
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
    EditSave(first.DataFolder(), [](nlohmann::json& save) {
        save["_backgroundData"]["_currentBackground"] = "lodge";
        for (auto& background : save["_backgroundData"]["_backgrounds"])
            if (background["id"] == "lodge")
                background["isUnlocked"] = true;
    });
    // The caller takes the data folder from this run for its own.
    return first;
}

} // namespace

TEST(BackgroundScriptTest, ZoomingOutFliesToTheOfficeAndTheHudButtonFliesBack)
{
    ScriptRun run = ScriptRun::Play("background-office.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const std::string output = run.Output();
    EXPECT_NE(output.find("[BackgroundSceneManager] Background has changed! From '' to 'office' "), std::string::npos) << output;
    EXPECT_NE(output.find("Transitioning to Background"), std::string::npos) << output;
    EXPECT_NE(output.find("Returning from Background"), std::string::npos) << "the HUD's button flies the camera home";
    EXPECT_EQ(JsonAt(run.Json("saves/office.json"), "_backgroundData/_currentBackground"), "office");
    run.ExpectMatchesReference("shots/office.png", "background_office");
}

TEST(BackgroundScriptTest, TheLodgeCoffeeSippedThreeTimesGivesTheSnowEggAndTheSaveKeepsIt)
{
    ScriptRun prepared = PlayerInTheLodge();
    ScriptRun::Options options;
    options.dataFolder = prepared.DataFolder();
    ScriptRun run = ScriptRun::Play("background-lodge.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    // The old name is empty although the save already names the lodge, so the log line shows the
    // saved choice being applied in this run.
    EXPECT_NE(run.Output().find("From '' to 'lodge' "), std::string::npos) << run.Output();
    // Rules out an egg that was unlocked from the start; without this the check on the later save
    // would prove nothing about the coffee.
    EXPECT_FALSE(EggUnlocked(run.Json("saves/before.json"), SNOW_EGG));
    EXPECT_TRUE(EggUnlocked(run.Json("saves/found.json"), SNOW_EGG)) << run.Output();
    run.ExpectMatchesReference("shots/lodge.png", "background_lodge");
    run.ExpectMatchesReference("shots/found.png", "background_lodge_found");
}
