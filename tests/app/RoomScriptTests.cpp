// The room app played through the program: a player with stars opens the phone, buys the beach house
// in the room app and it loads behind the open phone; the save keeps the stars spent and the choice.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// A player past the welcome, at level 2 with 100 stars: a run of the program, its save changed.
ScriptRun PlayerWithStars()
{
    ScriptRun first = ScriptRun::Play("room-prepare.script");
    EXPECT_EQ(first.ExitCode(), 0) << first.Output();
    EditSave(first.DataFolder(), [](nlohmann::json& save) {
        save["_currency"] = 100;
        save["_playerProgressData"]["_level"] = 2;
        save["_playerProgressData"]["_experience"] = 60;
    });
    return first;
}

bool Unlocked(const nlohmann::json& save, const std::string& id)
{
    for (const auto& background : JsonAt(save, "_backgroundData/_backgrounds"))
        if (background.at("id") == id)
            return background.at("isUnlocked").get<bool>();
    return false;
}

} // namespace

TEST(RoomScriptTest, TheBeachHouseBoughtInTheRoomAppLoadsBehindTheOpenPhoneAndIsSaved)
{
    ScriptRun prepared = PlayerWithStars();
    ScriptRun::Options options;
    options.size = "640x360";
    options.dataFolder = prepared.DataFolder();
    ScriptRun run = ScriptRun::Play("room-buy.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const std::string& output = run.Output();
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << output;
    const std::size_t changed = output.find("From 'office' to 'beach_house'", opened);
    const std::size_t closed = output.find("[InputManager] Setting CurrentState: Game", opened);
    ASSERT_NE(changed, std::string::npos) << output;
    EXPECT_LT(changed, closed) << "the new room loads while the phone is open";

    const nlohmann::json open = run.Json("saves/open.json");
    EXPECT_EQ(JsonAt(open, "_currency"), 100);
    EXPECT_FALSE(Unlocked(open, "beach_house"));
    const nlohmann::json bought = run.Json("saves/bought.json");
    EXPECT_EQ(JsonAt(bought, "_currency"), 70) << "the beach house costs 30 stars";
    EXPECT_TRUE(Unlocked(bought, "beach_house"));
    EXPECT_EQ(JsonAt(bought, "_backgroundData/_currentBackground"), "beach_house");

    run.ExpectMatchesReference("shots/office.png", "room_app_office");
    run.ExpectMatchesReference("shots/beach.png", "room_app_beach_house");
    run.ExpectMatchesReference("shots/bought.png", "room_app_bought");
}
