// The arcade played through the program: tests/app/scripts/arcade-play.script on a fresh folder walks
// a hatched creature to the arcade, loses the maze on its first wall and the invaders game to the
// enemies' fire.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";

// The games the default species (id 0) has played.
std::vector<int> GamesPlayed(const nlohmann::json& save)
{
    for (const auto& creature : JsonAt(save, "_creatureProgressData/_creatures"))
        if (creature.value("id", -1) == 0)
            return creature.value("gamesPlayed", std::vector<int> {});
    return {};
}

int Goal(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", -1) == type)
            return goal.value("value", 0);
    return 0;
}

int CreatureValue(const nlohmann::json& save, const std::string& field)
{
    return JsonAt(save, std::string(CREATURE) + "/" + field).get<int>();
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

TEST(ArcadeScriptTest, TheMazeIsLostOnAWallAndTheInvadersGameWhenTheLastLifeIsGone)
{
    ScriptRun run = ScriptRun::Play("arcade-play.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    // Which games ran, in which order, and that each reached the game end is the saves' record below
    // (the games played and the played goal); the log only tells what the save does not keep.
    const std::string log = run.Output();
    // The ship never fired: every bullet that touched it was the enemies'; three of them took a life.
    EXPECT_GE(Count(log, "[Bullet] 'Player(Clone)' was hit by bullet!"), 3);

    const nlohmann::json atArcade = run.Json("saves/01-at-arcade.json");
    EXPECT_TRUE(JsonAt(atArcade, std::string(CREATURE) + "/isHatched").get<bool>());
    EXPECT_TRUE(GamesPlayed(atArcade).empty());

    // Each game lost in its first round pays only the species' preference pixel (0 to 2), in pixels
    // and as much experience.
    struct Step {
        const char* save;
        std::vector<int> played;
        int lost;
    };
    const Step steps[] = {
        { "saves/02-maze-lost.json", { 10001 }, 1 },
        { "saves/03-invaders-lost.json", { 10001, 10000 }, 2 },
    };
    nlohmann::json before = atArcade;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.save);
        const nlohmann::json after = run.Json(step.save);
        EXPECT_EQ(GamesPlayed(after), step.played);
        EXPECT_EQ(Goal(after, 700), step.lost) << "games played";
        EXPECT_EQ(Goal(after, 702), step.lost) << "games lost";
        EXPECT_EQ(Goal(after, 701), 0) << "games won";
        const int paid = CreatureValue(after, "experience") - CreatureValue(before, "experience");
        EXPECT_GE(paid, 0);
        EXPECT_LE(paid, 2);
        EXPECT_EQ(CreatureValue(after, "currency") - CreatureValue(before, "currency"), paid);
        before = after;
    }
}
