// A creature's games and its trade-in played through the program: tests/app/scripts/games-play.script
// on a fresh folder, then games-trade.script on the same save once the creature has grown.
#include "tests/app/ScriptRun.h"

#include "data/catalogues/CreatureProperties.h"
#include "data/progression/PlayerProgressData.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";

int Goal(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", -1) == type)
            return goal.value("value", 0);
    return 0;
}

// The games the default species (id 0) has played.
std::vector<int> GamesPlayed(const nlohmann::json& save)
{
    for (const auto& creature : JsonAt(save, "_creatureProgressData/_creatures"))
        if (creature.value("id", -1) == 0)
            return creature.value("gamesPlayed", std::vector<int> {});
    return {};
}

bool HasFlag(const nlohmann::json& save, int flag)
{
    for (const auto& value : JsonAt(save, "_playerProgressData/_progressFlags"))
        if (value.get<int>() == flag)
            return true;
    return false;
}

// The player's experience over every level reached.
int TotalExperience(const nlohmann::json& save)
{
    int total = JsonAt(save, "_playerProgressData/_experience").get<int>();
    for (int level = 2; level <= JsonAt(save, "_playerProgressData/_level").get<int>(); ++level)
        total += PlayerProgressData::GetExperienceNeededForLevel(level);
    return total;
}

int CreatureValue(const nlohmann::json& save, const std::string& field)
{
    return JsonAt(save, std::string(CREATURE) + "/" + field).get<int>();
}

// Gives the saved creature the experience its species asks for, as many more games would have.
void GrowCreature(const std::filesystem::path& dataFolder)
{
    EditSave(dataFolder, [](nlohmann::json& save) {
        save["_currentDevicesData"]["_devices"][0]["creatureData"]["experience"]
            = CreatureProperties::EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT;
    });
}

} // namespace

TEST(GamesScriptTest, ACreatureWinsAndLosesAtTheGymGrowsAndIsTradedInForTheNextOfItsFamily)
{
    ScriptRun play = ScriptRun::Play("games-play.script");
    ASSERT_EQ(play.ExitCode(), 0) << play.Output();

    const nlohmann::json atGym = play.Json("saves/01-at-gym.json");
    EXPECT_TRUE(JsonAt(atGym, std::string(CREATURE) + "/isHatched").get<bool>());
    EXPECT_EQ(Goal(atGym, 700), 0);
    const int startExperience = CreatureValue(atGym, "experience");
    const int startPixels = CreatureValue(atGym, "currency");

    // Lifting won: the default species dislikes it, so the three wins pay three pixels and as much
    // experience, undoubled without a doubler.
    const nlohmann::json won = play.Json("saves/02-won.json");
    EXPECT_EQ(Goal(won, 700), 1);
    EXPECT_EQ(Goal(won, 701), 1);
    EXPECT_EQ(Goal(won, 702), 0);
    EXPECT_EQ(CreatureValue(won, "experience"), startExperience + 3);
    EXPECT_EQ(CreatureValue(won, "currency"), startPixels + 3);
    EXPECT_EQ(GamesPlayed(won), (std::vector<int> { 20000 }));
    EXPECT_TRUE(HasFlag(won, 6)) << "Played_First_Game";
    EXPECT_TRUE(HasFlag(won, 1003)) << "Ready_For_Gifts";

    // Stretching lost: a neutral game pays its one preference pixel and the rounds won before the loss.
    const nlohmann::json lost = play.Json("saves/03-lost.json");
    EXPECT_EQ(Goal(lost, 700), 2);
    EXPECT_EQ(Goal(lost, 701), 1);
    EXPECT_EQ(Goal(lost, 702), 1);
    const int paid = CreatureValue(lost, "experience") - CreatureValue(won, "experience");
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 3);
    EXPECT_EQ(CreatureValue(lost, "currency") - CreatureValue(won, "currency"), paid);
    EXPECT_EQ(GamesPlayed(lost), (std::vector<int> { 20000, 20002 }));

    GrowCreature(play.DataFolder());
    ScriptRun::Options continued;
    continued.dataFolder = play.DataFolder();
    ScriptRun trade = ScriptRun::Play("games-trade.script", continued);
    ASSERT_EQ(trade.ExitCode(), 0) << trade.Output();

    const nlohmann::json grown = trade.Json("saves/10-grown.json");
    ASSERT_EQ(CreatureValue(grown, "experience"), CreatureProperties::EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT);
    EXPECT_EQ(JsonAt(grown, "_creatureHistoryData/_totalCount").get<int>(), 0);

    // Traded in: the stars and the player's experience in the same write as the history entry and
    // the empty slot waiting for the family's next egg.
    const nlohmann::json traded = trade.Json("saves/11-traded.json");
    EXPECT_EQ(JsonAt(traded, "_creatureHistoryData/_totalCount").get<int>(), 1);
    EXPECT_FALSE(JsonAt(traded, std::string(CREATURE) + "/isInitialized").get<bool>());
    EXPECT_EQ(CreatureValue(traded, "familyLineageLength"), 1);
    EXPECT_GT(JsonAt(traded, "_currency").get<int>(), JsonAt(grown, "_currency").get<int>());
    const int gained = TotalExperience(traded) - TotalExperience(grown);
    // The default species' difficulty is 0.
    EXPECT_GE(gained, 101);
    EXPECT_LE(gained, 108);

    // The next creature of the family hatched from the egg chosen on egg selection.
    const nlohmann::json next = trade.Json("saves/12-next.json");
    EXPECT_TRUE(JsonAt(next, std::string(CREATURE) + "/isHatched").get<bool>());
    EXPECT_EQ(CreatureValue(next, "familyLineageLength"), 1);
    EXPECT_EQ(CreatureValue(next, "experience"), 0);
    EXPECT_EQ(TotalExperience(next), TotalExperience(traded)) << "the experience was granted once";
    EXPECT_EQ(JsonAt(next, "_currency").get<int>(), JsonAt(traded, "_currency").get<int>());
}
