// The items, gifts and rewards apps played through the program, opened one after the other from the
// phone's home screen; and a revive spent from the items app on a creature that died.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr int REVIVE = 2000;          // ConsumableItemID.Revive
constexpr int ITEM_REVIVE_USED = 3001; // the progress flag
constexpr int REVIVES_USED = 1001;     // the goal
constexpr int DEAD = 1;               // CreatureFailState.Dead

// Path of the first device's creature in a save; the tests append "/" and a field name.
const char* const CREATURE = "_currentDevicesData/_devices/0/creatureData";

// Returns the count of the first entry with this id. An item that isn't in the list, or has no
// count, is owned zero times.
int Owned(const nlohmann::json& save, int item)
{
    for (const auto& stock : JsonAt(save, "_itemData/_items"))
        if (stock.value("id", 0) == item)
            return stock.value("count", 0);
    return 0;
}

// A goal that was never stored reads as 0, so two saves can be compared even if only the later one
// has an entry for it.
int Goal(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", 0) == type)
            return goal.value("value", 0);
    return 0;
}

// The flags are stored as a plain list of numbers, so a flag is set simply by being in it.
bool HasFlag(const nlohmann::json& save, int flag)
{
    for (const auto& value : JsonAt(save, "_playerProgressData/_progressFlags"))
        if (value == flag)
            return true;
    return false;
}

} // namespace

TEST(PhoneItemsScriptTest, TheItemsGiftsAndRewardsAppsOpenFromHome)
{
    ScriptRun::Options options;
    options.size = "640x360";
    // One run opens all three apps in turn, so each picture also shows that the app before it was
    // left properly.
    ScriptRun run = ScriptRun::Play("phone-items.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("[PhoneScreenManager]"), std::string::npos) << "no app was missing";
    run.ExpectMatchesReference("shots/items.png", "phone_items");
    run.ExpectMatchesReference("shots/gifts.png", "phone_gifts");
    run.ExpectMatchesReference("shots/rewards.png", "phone_rewards");
}

TEST(PhoneItemsScriptTest, ARevivePutToUseFromTheItemsAppBringsTheDeadCreatureBackBeforeItsBurial)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-items-revive.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    // Made a std::string so that field names can be appended with +, which two C strings don't
    // allow.
    const std::string creature = CREATURE;

    const nlohmann::json dead = run.Json("saves/dead.json");
    // Fatal, because the checks below compare against this save and mean nothing unless the
    // creature is dead in it.
    ASSERT_EQ(JsonAt(dead, creature + "/failState"), DEAD);
    EXPECT_EQ(Owned(dead, REVIVE), 1) << "the death tutorial hands over a revive";
    EXPECT_FALSE(HasFlag(dead, ITEM_REVIVE_USED));

    const nlohmann::json used = run.Json("saves/used.json");
    EXPECT_EQ(JsonAt(used, creature + "/failState"), 0) << "alive in the step that spent the revive";
    EXPECT_EQ(Owned(used, REVIVE), 0);
    EXPECT_TRUE(HasFlag(used, ITEM_REVIVE_USED));
    // Compared with the earlier save, not with a fixed number, so exactly one use is counted
    // whatever the goal held before.
    EXPECT_EQ(Goal(used, REVIVES_USED), Goal(dead, REVIVES_USED) + 1);
    // The stored numbers are turned into instants first. The new fail date must lie more than 13
    // days (24 * 13 = 312 hours) past the old one, so a date left as it was, or moved only by the
    // moments between the two saves, fails.
    EXPECT_GT(SavedInstant(JsonAt(used, creature + "/_failDate").get<std::int64_t>()),
        SavedInstant(JsonAt(dead, creature + "/_failDate").get<std::int64_t>()) + std::chrono::hours(24 * 13))
        << "the fail clock starts again from now";

    const nlohmann::json home = run.Json("saves/home.json");
    EXPECT_EQ(JsonAt(home, creature + "/failState"), 0);
    EXPECT_EQ(JsonAt(home, creature + "/isHatched"), true) << "the same creature, not a new egg";
    // An unchanged hatch date tells a revived creature from a newly hatched one, which would also
    // be alive and hatched.
    EXPECT_EQ(JsonAt(home, creature + "/_hatchDate"), JsonAt(dead, creature + "/_hatchDate"));
    EXPECT_EQ(JsonAt(home, "_currentDevicesData/_devices/0/deviceSkinID"), "zof-sunset") << "the slot was not freed";
    EXPECT_TRUE(JsonAt(home, "_creatureHistoryData/_creatures").empty()) << "no grave in the history";

    const std::string& output = run.Output();
    // Searches from the end for the last time the phone opened, then looks for the return to the
    // game after that point. A Game state logged earlier in the run can't satisfy the check.
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << "the phone was opened";
    EXPECT_NE(output.find("[InputManager] Setting CurrentState: Game", opened), std::string::npos) << "and went away after the revive";

    run.ExpectMatchesReference("shots/items.png", "phone_items_revive");
    run.ExpectMatchesReference("shots/revived.png", "phone_items_revived");
    run.ExpectMatchesReference("shots/home.png", "phone_items_revived_home");
}
