/*
 * Pins the numbers that a finished game, a food purchase and a care action yield, by building the
 * result objects directly with no scene or save behind them. Games and food run as tables, one
 * test per row, with the expected totals written out so that a change in pay or scaling fails
 * under the row's name. Care values share a single test.
 */
#include "engine/core/Log.h"
#include "pet/CareActionResult.h"
#include "pet/FoodPurchaseResult.h"
#include "pet/GameResults.h"

#include <gtest/gtest.h>

namespace {

struct GameCase {
    const char* name;
    int wins;
    int preferencePixels;
    bool doubled;
    int pixels;
    float fun;
};

class GameResultTest : public ::testing::TestWithParam<GameCase> { };

TEST_P(GameResultTest, PaysAndScalesTheFun)
{
    const GameCase& row = GetParam();
    GameResults results(row.wins == 3, row.wins, CreatureGame::Gym_Lifting, CreatureGameType::Gym);
    results.GameEndUpdatePrefPixels(row.preferencePixels);
    results.GameEndUpdateDouble(row.doubled);
    EXPECT_EQ(results.PixelCount(), row.pixels);
    EXPECT_FLOAT_EQ(results.fun, row.fun);
    // The like and dislike shares scale with fun against the full 0.24: a first-round loss with
    // 0.06 fun expects 0.025 and -0.025.
    EXPECT_FLOAT_EQ(results.funLike, row.fun / 0.24f * 0.1f);
    EXPECT_FLOAT_EQ(results.funDislike, -row.fun / 0.24f * 0.1f);
    EXPECT_FLOAT_EQ(results.fullness, -0.22f) << "never scaled";
    EXPECT_FLOAT_EQ(results.filth, 0.2f);
    EXPECT_FLOAT_EQ(results.fatigue, 0.22f);
}

// Pixels are wins plus preference pixels, doubled last: (3 + 2) * 2 = 10. Fun starts at 0.06 and
// gains 0.06 per win, so two wins give 0.18; doubling does not touch it.
INSTANTIATE_TEST_SUITE_P(Results, GameResultTest,
    ::testing::Values(GameCase { "WonNeutral", 3, 1, false, 4, 0.24f }, GameCase { "WonLikedDoubled", 3, 2, true, 10, 0.24f },
        GameCase { "WonDisliked", 3, 0, false, 3, 0.24f }, GameCase { "LostFirstRound", 0, 1, false, 1, 0.06f },
        GameCase { "LostAfterOne", 1, 1, false, 2, 0.12f }, GameCase { "LostAfterTwo", 2, 1, false, 3, 0.18f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameResultTest, AWonGameIsASuccess)
{
    GameResults results(true, 3, CreatureGame::School_Math, CreatureGameType::School);
    EXPECT_TRUE(results.success);
    EXPECT_EQ(results.gameID, CreatureGame::School_Math);
    EXPECT_EQ(results.gameType, CreatureGameType::School);
    EXPECT_FALSE(results.DoublePixels());
}

struct FoodCase {
    const char* name;
    bool garbage;
    CreaturePreference preference;
    int cost;
    float fullness;
    float bladder;
};

class FoodResultTest : public ::testing::TestWithParam<FoodCase> { };

// A heavy snack: 4 pixels, 0.30 fullness, 0.16 bladder.
TEST_P(FoodResultTest, GivesItsTierValuesAndTheLikingBonus)
{
    const FoodCase& row = GetParam();
    // The food ID is the same in every row, so cost and values must follow the garbage flag and
    // the preference.
    FoodPurchaseResult result(CreatureFood::Garbage_Bone, 4, 0.30f, 0.16f, row.garbage, row.preference);
    EXPECT_EQ(result.cost, row.cost);
    EXPECT_FLOAT_EQ(result.TotalFullnessValue(), row.fullness);
    EXPECT_FLOAT_EQ(result.TotalBladderValue(), row.bladder);
    EXPECT_EQ(result.preference, row.preference);
}

// Liking adds 0.10 fullness, disliking 0.10 bladder. Garbage is free, but unless it is liked it
// gives just 0.1 fullness and 0.36 bladder.
INSTANTIATE_TEST_SUITE_P(Results, FoodResultTest,
    ::testing::Values(FoodCase { "Neutral", false, CreaturePreference::None, 4, 0.30f, 0.16f },
        FoodCase { "Liked", false, CreaturePreference::Like, 4, 0.40f, 0.16f },
        FoodCase { "Disliked", false, CreaturePreference::Dislike, 4, 0.30f, 0.26f },
        FoodCase { "DislikedGarbage", true, CreaturePreference::Dislike, 0, 0.1f, 0.36f },
        FoodCase { "NeutralGarbage", true, CreaturePreference::None, 0, 0.1f, 0.36f },
        FoodCase { "LikedGarbage", true, CreaturePreference::Like, 0, 0.40f, 0.16f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CareResultTest, CareFollowsTheAttitudeAlone)
{
    CareActionResult hit(CreatureCareAction::Hit);
    EXPECT_FLOAT_EQ(hit.GetCareValue(CreaturePreference::None), 0.25f);
    EXPECT_FLOAT_EQ(hit.GetCareValue(CreaturePreference::Like), 0.5f);
    EXPECT_FLOAT_EQ(hit.GetCareValue(CreaturePreference::Dislike), -0.15f);
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    // An unconfigured preference falls back to the neutral 0.25 and logs an error, which the
    // capture sees because it was created before the call.
    EXPECT_FLOAT_EQ(hit.GetCareValue(static_cast<CreaturePreference>(5)), 0.25f);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "[CareScreen.ActionResult] CreaturePreference.5 has not been configured!"));
}

} // namespace
