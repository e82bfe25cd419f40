// The modal windows where the device screens open them, played through the program: a game won with a
// Double item owned opens the doubler at the game's end (tests/app/scripts/modals-doubler.script),
// and the grown creature's trade-in levels the player up (modals-levelup.script on the same save).
#include "tests/app/ScriptRun.h"

#include "data/catalogues/CreatureProperties.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";
constexpr int DOUBLE_ITEM = 1000;
constexpr int DOUBLED_FLAG = 2000;
constexpr int REWARDS_DOUBLED_GOAL = 902;

int DoubleItems(const nlohmann::json& save)
{
    for (const auto& item : JsonAt(save, "_itemData/_items"))
        if (item.value("id", -1) == DOUBLE_ITEM)
            return item.value("count", 0);
    return 0;
}

bool HasFlag(const nlohmann::json& save, int flag)
{
    for (const auto& value : JsonAt(save, "_playerProgressData/_progressFlags"))
        if (value.get<int>() == flag)
            return true;
    return false;
}

int Goal(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", -1) == type)
            return goal.value("value", 0);
    return 0;
}

int Pixels(const nlohmann::json& save) { return JsonAt(save, std::string(CREATURE) + "/currency").get<int>(); }

} // namespace

TEST(ModalsScriptTest, AGameWonWithADoubleItemIsDoubledAndTheTradeInLevelsThePlayerUp)
{
    // A first launch makes the save; the player then owns two Double items.
    ScriptRun seed = ScriptRun::PlayText("zone Europe/Berlin\nclock to 2026-03-02 08:50\nwait 3s\nquit\n");
    ASSERT_EQ(seed.ExitCode(), 0) << seed.Output();
    EditSave(seed.DataFolder(), [](nlohmann::json& save) { save["_itemData"]["_items"] = { { { "id", DOUBLE_ITEM }, { "count", 2 } } }; });

    ScriptRun::Options continued;
    continued.dataFolder = seed.DataFolder();
    ScriptRun play = ScriptRun::Play("modals-doubler.script", continued);
    ASSERT_EQ(play.ExitCode(), 0) << play.Output();

    const nlohmann::json atGym = play.Json("saves/01-at-gym.json");
    const nlohmann::json offered = play.Json("saves/01-offered.json");
    EXPECT_EQ(DoubleItems(offered), 2) << "nothing is spent while the window asks";
    EXPECT_FALSE(HasFlag(offered, DOUBLED_FLAG));
    play.ExpectMatchesReference("shots/doubler.png", "modals_doubler");
    play.ExpectMatchesReference("shots/doubled.png", "modals_doubler_success");

    // The window has gone and the doubled pixels count: the item goes only with the doubled pay.
    const nlohmann::json doubled = play.Json("saves/02-doubled.json");
    EXPECT_EQ(DoubleItems(doubled), 2);
    EXPECT_FALSE(HasFlag(doubled, DOUBLED_FLAG));
    EXPECT_EQ(Goal(doubled, REWARDS_DOUBLED_GOAL), 0);
    // The lifting game's three wins pay three pixels, doubled, in the write that spends the item.
    const nlohmann::json after = play.Json("saves/03-after.json");
    EXPECT_EQ(Pixels(after), Pixels(atGym) + 2 * 3);
    EXPECT_EQ(DoubleItems(after), 1);
    EXPECT_TRUE(HasFlag(after, DOUBLED_FLAG));
    EXPECT_EQ(Goal(after, REWARDS_DOUBLED_GOAL), 1);

    EditSave(play.DataFolder(), [](nlohmann::json& save) {
        save["_currentDevicesData"]["_devices"][0]["creatureData"]["experience"]
            = CreatureProperties::EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT;
    });
    continued.dataFolder = play.DataFolder();
    ScriptRun trade = ScriptRun::Play("modals-levelup.script", continued);
    ASSERT_EQ(trade.ExitCode(), 0) << trade.Output();
    trade.ExpectMatchesReference("shots/experience.png", "modals_experience");
    trade.ExpectMatchesReference("shots/levelup.png", "modals_levelup");

    const nlohmann::json levelled = trade.Json("saves/11-levelled.json");
    EXPECT_EQ(JsonAt(levelled, "_playerProgressData/_level").get<int>(), 2) << "the record levelled up before the window showed it";
    EXPECT_EQ(DoubleItems(levelled), 0) << "the trade-in's stars were doubled with the last item";
    EXPECT_EQ(Goal(levelled, REWARDS_DOUBLED_GOAL), 2);
    const nlohmann::json closed = trade.Json("saves/12-closed.json");
    EXPECT_EQ(JsonAt(closed, "_playerProgressData/_level").get<int>(), 2) << "one level per gain";
    EXPECT_EQ(JsonAt(closed, "_currency").get<int>(), JsonAt(levelled, "_currency").get<int>()) << "the window grants nothing itself";
}
