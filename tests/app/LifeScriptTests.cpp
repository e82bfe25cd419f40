// The egg selection and idle-love screens played through the program: a family's next creature is
// chosen from the eggs the player has, hatched, and gives its idle love after time away.
#include "tests/app/ScriptRun.h"

#include "engine/platform/SqlitePreferences.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* PLAYER_DATA_KEY = "zofzof_playerdata";
constexpr const char* SLOT_0 = "_currentDevicesData/_devices/0/creatureData/";

// A data folder whose first device waits for the next egg of a family already traded in once: a new
// player's save, written by a run of the program, with the slot's lineage set.
ScriptRun FamilyWaitingForItsNextEgg()
{
    ScriptRun first = ScriptRun::PlayText("wait 1s\nquit\n");
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
    auto preferences = engine::SqlitePreferences::Open(first.DataFolder() / "preferences.db");
    EXPECT_NE(preferences, nullptr);
    if (!preferences)
        return first;
    nlohmann::json save = nlohmann::json::parse(preferences->GetString(PLAYER_DATA_KEY).value_or("{}"));
    save["_currentDevicesData"]["_devices"][0]["creatureData"]["familyLineageLength"] = 1;
    preferences->SetString(PLAYER_DATA_KEY, save.dump());
    EXPECT_TRUE(preferences->Save());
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
    EXPECT_GT(SavedInstant(Slot0(claimed, "_idleLoveDate").get<std::int64_t>()), SavedInstant(Slot0(hatched, "_idleLoveDate").get<std::int64_t>()))
        << "the next idle love is later";

    // The device's screen is a small part of the frame, and two of its screens differ in fewer than
    // 200 of its pixels: the share must be tight to notice a screen changing.
    run.ExpectMatchesReference("shots/egg-select.png", "life_egg_select", 0.0002);
    run.ExpectMatchesReference("shots/idle-love.png", "life_idle_love", 0.0002);
}
