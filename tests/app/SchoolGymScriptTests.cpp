// The school's games played through the program: tests/app/scripts/schoolgym-school.script on a
// fresh folder. The gym's games are played by games-play.script (GamesScriptTests.cpp).
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";

int CreatureValue(const nlohmann::json& save, const std::string& field)
{
    return JsonAt(save, std::string(CREATURE) + "/" + field).get<int>();
}

// The games the default species (id 0) has played.
std::vector<int> GamesPlayed(const nlohmann::json& save)
{
    for (const auto& creature : JsonAt(save, "_creatureProgressData/_creatures"))
        if (creature.value("id", -1) == 0)
            return creature.value("gamesPlayed", std::vector<int> {});
    return {};
}

} // namespace

// Both games lost in their first round: the default species has no view on either, so each pays
// its one preference pixel and one experience point.
TEST(SchoolGymScriptTest, ACreatureLosesTheSumsAndTheAppleCatchAndIsPaidForEach)
{
    ScriptRun play = ScriptRun::Play("schoolgym-school.script");
    ASSERT_EQ(play.ExitCode(), 0) << play.Output();

    const nlohmann::json atSchool = play.Json("saves/01-at-school.json");
    ASSERT_TRUE(JsonAt(atSchool, std::string(CREATURE) + "/isHatched").get<bool>());
    EXPECT_TRUE(GamesPlayed(atSchool).empty());

    const nlohmann::json math = play.Json("saves/02-math-lost.json");
    EXPECT_EQ(GamesPlayed(math), (std::vector<int> { 30000 }));
    EXPECT_EQ(CreatureValue(math, "experience") - CreatureValue(atSchool, "experience"), 1);
    EXPECT_EQ(CreatureValue(math, "currency") - CreatureValue(atSchool, "currency"), 1);

    const nlohmann::json apples = play.Json("saves/03-apples-lost.json");
    EXPECT_EQ(GamesPlayed(apples), (std::vector<int> { 30000, 30001 }));
    EXPECT_EQ(CreatureValue(apples, "experience") - CreatureValue(math, "experience"), 1);
    EXPECT_EQ(CreatureValue(apples, "currency") - CreatureValue(math, "currency"), 1);
}

// Closed in the middle of a game after a won round: nothing was paid for the game, and the restarted
// game pays nothing for it either.
TEST(SchoolGymScriptTest, AGameClosedMidRoundPaysNothing)
{
    ScriptRun play = ScriptRun::Play("schoolgym-killed.script");
    ASSERT_EQ(play.ExitCode(), 0) << play.Output();

    const nlohmann::json atGym = play.Json("saves/01-at-gym.json");
    ASSERT_TRUE(JsonAt(atGym, std::string(CREATURE) + "/isHatched").get<bool>());
    const nlohmann::json after = play.Json("saves/02-after-restart.json");
    EXPECT_TRUE(GamesPlayed(after).empty());
    EXPECT_EQ(CreatureValue(after, "experience"), CreatureValue(atGym, "experience"));
    EXPECT_EQ(CreatureValue(after, "currency"), CreatureValue(atGym, "currency"));
}
