/*
 * Plays the avatar app through the program in two runs that share one data folder. The first run
 * creates a save, the test sets its stars to 50, and the second run tries a colour on, wears it
 * and buys a hoodie. The saves kept after each step are then compared with one another, so every
 * change is tied to the step that made it.
 */
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// An id missing from the list counts as locked, just like one stored with isUnlocked false.
bool Unlocked(const nlohmann::json& save, const std::string& id)
{
    for (const auto& item : JsonAt(save, "_avatarData/_avatarItems"))
        if (item.at("id") == id)
            return item.at("isUnlocked").get<bool>();
    return false;
}

std::string Worn(const nlohmann::json& save, const std::string& slot) { return JsonAt(save, "_avatarData/_slotData/" + slot); }

int Stars(const nlohmann::json& save) { return JsonAt(save, "_currency").get<int>(); }

} // namespace

TEST(PhoneAvatarScriptTest, TheAvatarIsDressedAndAnItemBoughtInTheAvatarApp)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun start = ScriptRun::Play("phone-avatar-start.script", options);
    ASSERT_EQ(start.ExitCode(), 0) << start.Output();
    EditSave(start.DataFolder(), [](nlohmann::json& save) { save["_currency"] = 50; });
    // A fatal failure while editing the save wouldn't stop this test by itself, and the second run
    // would then start with the wrong stars.
    ASSERT_FALSE(HasFatalFailure());

    options.dataFolder = start.DataFolder();
    ScriptRun run = ScriptRun::Play("phone-avatar.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("[PhoneScreenManager]"), std::string::npos) << "the avatar app exists";

    const nlohmann::json opened = run.Json("saves/opened.json");
    EXPECT_EQ(Stars(opened), 50);
    EXPECT_EQ(Worn(opened, "shirt"), "shirt_tee");
    EXPECT_EQ(Worn(opened, "hairColor"), "haircolor_brown");

    const nlohmann::json previewed = run.Json("saves/previewed.json");
    EXPECT_EQ(JsonAt(previewed, "_avatarData"), JsonAt(opened, "_avatarData")) << "trying a colour on saves nothing";
    EXPECT_EQ(Stars(previewed), 50);

    const nlohmann::json worn = run.Json("saves/worn.json");
    EXPECT_EQ(Worn(worn, "hairColor"), "haircolor_black");
    EXPECT_EQ(Stars(worn), 50) << "an owned colour costs nothing";

    const nlohmann::json bought = run.Json("saves/bought.json");
    EXPECT_EQ(Stars(bought), 30) << "the hoodie's 20 stars spent";
    EXPECT_TRUE(Unlocked(bought, "shirt_hoodie"));
    // Checked on the earlier save too, so that the unlock is known to come from the purchase.
    EXPECT_FALSE(Unlocked(worn, "shirt_hoodie"));
    EXPECT_EQ(Worn(bought, "shirt"), "shirt_hoodie");
    EXPECT_EQ(Worn(run.Json("saves/home.json"), "shirt"), "shirt_hoodie");

    run.ExpectMatchesReference("shots/opened.png", "phone_avatar");
    run.ExpectMatchesReference("shots/bought.png", "phone_avatar_bought");
}
