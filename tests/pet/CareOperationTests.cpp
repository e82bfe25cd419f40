/*
 * Checks what each operation on a creature does: choosing and hatching an egg, spending, games,
 * meals, care, toilet and bath, sleep, items, trading in and murder. A test sets the values to
 * known numbers, calls one operation and compares the live record with the expected result. Many
 * also compare the goal counter, the last analytics event and the copy read back from the save,
 * since an operation has to keep these in step. The clock stands still unless a test moves it, so
 * values read back are not blurred by time.
 */
#include "CareRulesTest.h"

#include "pet/CareActionResult.h"
#include "pet/FoodPurchaseResult.h"
#include "pet/GameResults.h"

#include <functional>

namespace {

using engine::LogLevel;

// Leaves room for amounts that pass through float: 0.3f differs from 0.3 by about 1e-8.
constexpr double EPSILON = 1e-6;

TEST_F(CareRulesTest, AnEggIsChosenOnceAndNotWrittenByTheRules)
{
    PlayerData::Save();
    std::string before = SavedText();
    Advance(1);
    creature->Init(EggID::Plain);
    EXPECT_TRUE(creature->IsInitialized());
    EXPECT_EQ(creature->EggID(), EggID::Plain);
    EXPECT_EQ(Record().CreationDate(), Now());
    EXPECT_EQ(Record().LastVisitDate(), Now());
    EXPECT_EQ(SavedText(), before) << "the slot's owner writes";

    // Cool has to be unlocked first. Otherwise the second Init could leave a Plain egg simply
    // because Cool is not available, and the test would not show that a chosen egg stays.
    PlayerData::Data().UnlockEgg(EggID::Cool);
    engine::LogCapture log;
    Advance(1);
    creature->Init(EggID::Cool);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "[CreatureData] Creature has already been initialized!"));
    EXPECT_EQ(creature->EggID(), EggID::Plain);
    // The age still counts from the first Init, so the refused one did not restart the egg's time.
    EXPECT_DOUBLE_EQ(TotalSeconds(creature->EggAge()) / 3600, 1);
}

// An egg that has not been found is replaced rather than refused, so Init still leaves the slot
// with an egg.
TEST_F(CareRulesTest, AnEggThePlayerHasNotFoundBecomesPlain)
{
    engine::LogCapture log;
    creature->Init(EggID::Cool);
    EXPECT_EQ(creature->EggID(), EggID::Plain);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "EGG 'Cool' IS NOT VALID, CHANGING TO DEFAULT"));
}

struct RepairCase {
    const char* name;
    CreatureID stored;
    CreatureID repaired;
};

class SpeciesRepairTest : public CareRulesTest, public ::testing::WithParamInterface<RepairCase> { };

// Every slot is checked when its container is made (as when the save is loaded).
TEST_P(SpeciesRepairTest, AnUnplayableSpeciesBecomesDefault)
{
    const RepairCase& row = GetParam();
    // Written straight into the record, as a loaded save would be. Hatch has its own rules for the
    // species and would hide what the constructor does.
    Record().isInitialized = true;
    Record().isHatched = true;
    Record().creatureID = row.stored;
    CreatureDataContainer container(Record());
    EXPECT_EQ(container.CreatureID(), row.repaired) << row.name;
}

INSTANTIATE_TEST_SUITE_P(CareRules, SpeciesRepairTest,
    ::testing::Values(RepairCase { "playable", CreatureID::Ghost_Goast, CreatureID::Ghost_Goast },
        RepairCase { "not in the game", CreatureID::Muscle_Chef, CreatureID::Default },
        RepairCase { "not in the catalogue", static_cast<CreatureID>(424242), CreatureID::Default }));

TEST_F(CareRulesTest, WithoutACatalogueNothingIsRepaired)
{
    run().UseAssets(dataFolder() / "no-assets-here");
    // Drops what has already been loaded, so that the next use looks in the folder without assets.
    // With no catalogue each species would seem unplayable, and a repair would turn the stored
    // ones into Default.
    UnloadCatalogues();
    Record().isInitialized = true;
    Record().isHatched = true;
    Record().creatureID = CreatureID::Ghost_Goast;
    CreatureDataContainer container(Record());
    EXPECT_EQ(container.CreatureID(), CreatureID::Ghost_Goast);
}

TEST_F(CareRulesTest, HatchingStartsTheCreatureAndCountsIt)
{
    // During the tutorial Hatch would swap Ghost_Goast for Default.
    EndTutorial();
    rng->fraction = 0.5f;
    creature->Init(EggID::Plain);
    Advance(2);
    creature->Hatch(CreatureID::Ghost_Goast);
    EXPECT_TRUE(creature->HasHatched());
    EXPECT_EQ(creature->CreatureID(), CreatureID::Ghost_Goast);
    EXPECT_EQ(Record().HatchDate(), Now());
    EXPECT_DOUBLE_EQ(TotalSeconds(creature->EggAge()) / 3600, 2);
    EXPECT_EQ(creature->Currency(), CreatureProperties::CURRENCY_START_DEFAULT);
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fullness), 0.9, EPSILON);
    // The middle of the sick window: 12 + 156 * 0.5 = 90 h.
    EXPECT_NEAR(HoursBetween(Now(), Record().SickDate()), 90, 1e-3);
    EXPECT_EQ(PlayerData::Data().GetEggHatchCount(EggID::Plain), 1);
    EXPECT_EQ(PlayerData::Data().GetCreatureHatchCount(CreatureID::Ghost_Goast), 1);
    PlayerCreatureData saved = Saved();
    EXPECT_TRUE(saved.isHatched);
    EXPECT_EQ(saved.creatureID, CreatureID::Ghost_Goast);
    // The prediction has to be made before the save is written, or the saved creature would carry
    // an older fail date.
    EXPECT_EQ(saved.FailDate(), Record().FailDate());
}

TEST_F(CareRulesTest, ProgressIsExperienceOverTheSpeciesGoal)
{
    EXPECT_EQ(creature->Progress(), 0) << "no creature yet";
    Hatched();
    // The goal of the Default species is 100, so 50 gives one half. 150 would give 1.5, but
    // progress stops at 1.
    Record().experience = 50;
    EXPECT_FLOAT_EQ(creature->Progress(), 0.5f);
    EXPECT_FALSE(creature->CanTradeInForStars());
    Record().experience = 150;
    EXPECT_FLOAT_EQ(creature->Progress(), 1);
    EXPECT_TRUE(creature->CanTradeInForStars());
    Advance(5);
    EXPECT_DOUBLE_EQ(TotalSeconds(creature->CreatureAge()) / 3600, 5);
    // Fun starts at 0.65 and a full value empties in 12 h, so 5 h leave about 0.233. The death
    // dates made at hatching use the slower rate of a new value instead, 24 h for the whole range.
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fun), 0.65 - 5.0 / 12, EPSILON) << "under the species' rates";
}

// A price equal to the balance is accepted and leaves zero. A refused purchase changes neither the
// balance nor the save, so TryPurchase may be called without asking CanPurchaseBeMade first.
TEST_F(CareRulesTest, APurchaseNeedsThePixels)
{
    Hatched();
    ASSERT_EQ(creature->Currency(), 5);
    std::string before = SavedText();
    EXPECT_FALSE(creature->CanPurchaseBeMade(6));
    EXPECT_FALSE(creature->TryPurchase(6));
    EXPECT_EQ(creature->Currency(), 5);
    EXPECT_EQ(SavedText(), before);
    EXPECT_TRUE(creature->TryPurchase(5));
    EXPECT_EQ(creature->Currency(), 0);
    EXPECT_EQ(Saved().currency, 0);
}

struct GameCase {
    CreatureGame game;
    // The change in fun is 0.24 for any game, plus 0.1 if the species likes it or minus 0.1 if it
    // dislikes it.
    double funGained;
};

class GameOutcomeTest : public CareRulesTest, public ::testing::WithParamInterface<GameCase> { };

// The Default species likes the invaders and dislikes lifting.
TEST_P(GameOutcomeTest, AppliesTheResultByTheSpeciesAttitude)
{
    const GameCase& row = GetParam();
    Hatched();
    // One half leaves room both ways, so no bound cuts a change short: fun rises at most to 0.84
    // and fullness falls to 0.28.
    for (CreatureStat stat : EnumUtils<CreatureStat>::GetValues())
        SetStat(stat, 0.5);
    GameResults result(true, 3, row.game, CreatureGameType::Arcade);
    creature->HandleGameResult(result);
    EXPECT_NEAR(Stat(CreatureStat::Fun), 0.5 + row.funGained, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Fullness), 0.5 - 0.22, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Filth), 0.5 + 0.2, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Fatigue), 0.5 + 0.22, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Care), 0.5, EPSILON);
    EXPECT_EQ(creature->Currency(), 5 + 4);
    // Experience grows by the same amount as the pixels, here 4 and in the doubled game below 10.
    EXPECT_EQ(creature->Experience(), 4);
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Experience_Gained), 4);
    EXPECT_TRUE(PlayerData::Data().HasCreaturePlayedGame(CreatureID::Default, row.game));
    EXPECT_EQ(analytics.CareEvents().back(), "MinigamePlayed:" + EnumName(row.game) + ",3");
    PlayerCreatureData saved = Saved();
    EXPECT_EQ(saved.currency, 9);
    // The save keeps the value as recorded at the moment of change. Later readings are worked out
    // from it and the time passed, so the result must be recorded anew.
    EXPECT_NEAR(saved.GetTimedValue(CreatureStat::Fun)->RecordedValue(), 0.5 + row.funGained, EPSILON);
}

INSTANTIATE_TEST_SUITE_P(CareRules, GameOutcomeTest,
    ::testing::Values(GameCase { CreatureGame::Arcade_Invaders, 0.24 + 0.1 }, GameCase { CreatureGame::Gym_Lifting, 0.24 - 0.1 },
        GameCase { CreatureGame::School_Math, 0.24 }));

// The pixels come from the finished result with its preference pixels and doubling, not from the
// bare score of 3. Both updates must therefore be made before the result is handed over.
TEST_F(CareRulesTest, ADoubledLikedGamePaysItsPixelCount)
{
    Hatched();
    GameResults result(true, 3, CreatureGame::Arcade_Invaders, CreatureGameType::Arcade);
    result.GameEndUpdatePrefPixels(2);
    result.GameEndUpdateDouble(true);
    creature->HandleGameResult(result);
    EXPECT_EQ(creature->Currency(), 5 + 10);
    EXPECT_EQ(creature->Experience(), 10);
}

TEST_F(CareRulesTest, AMealPaysItsPriceAndFeeds)
{
    Hatched();
    // Low enough that the whole gain fits: fullness ends at 0.6, and a gain cut off at 1 would
    // prove nothing.
    SetStat(CreatureStat::Fullness, 0.2);
    SetStat(CreatureStat::Bladder, 0.2);
    // The price is passed as a negative amount that is added to the balance: 5 + (-3) = 2. A
    // positive one would pay the player.
    FoodPurchaseResult meal(CreatureFood::Fruit_Apple, -3, 0.3f, 0.1f, false, CreaturePreference::Like);
    creature->HandleFoodPurchasedResult(meal);
    EXPECT_EQ(creature->Currency(), 2) << "a cost of -3 takes 3";
    // The liked meal gives 0.1 more fullness than its own 0.3.
    EXPECT_NEAR(Stat(CreatureStat::Fullness), 0.2 + 0.3 + 0.1, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Bladder), 0.2 + 0.1, EPSILON);
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Fed), 1);
    EXPECT_TRUE(PlayerData::Data().HasCreatureEatenFood(CreatureID::Default, CreatureFood::Fruit_Apple));
    EXPECT_EQ(analytics.CareEvents().back(), "ZofFed:Fruit_Apple,Like");
    EXPECT_EQ(Saved().currency, 2);
}

TEST_F(CareRulesTest, FeedingRedatesFullnessWithTheSpeciesRates)
{
    Hatched();
    creature->HandleFoodPurchasedResult(FoodPurchaseResult(CreatureFood::None, 0, 1.0f, 0.0f, false, CreaturePreference::None));
    auto* fullness = Record().GetTimedValue(CreatureStat::Fullness);
    // Fullness stops at 1 although 0.9 + 1.0 is more. At the species' rate it is empty after 8 h,
    // and 20 h at the bound bring the death at 28 h. The value from hatching still had the dates
    // of a new timed value.
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), fullness->DateAtTarget()), 8);
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), fullness->DateAtDeath()), 28);
}

struct CareCase {
    CreatureCareAction action;
    double careGained;
    CreaturePreference preference;
};

class CareActionTest : public CareRulesTest, public ::testing::WithParamInterface<CareCase> { };

TEST_P(CareActionTest, GivesCareByTheSpeciesAttitude)
{
    const CareCase& row = GetParam();
    Hatched();
    // At 0.4 the largest gain ends at 0.9 and the loss at 0.25, both inside the range. From 0.6 a
    // liked action would already be cut off at 1.
    SetStat(CreatureStat::Care, 0.4);
    creature->HandleCareActionResult(CareActionResult(row.action));
    EXPECT_NEAR(Stat(CreatureStat::Care), 0.4 + row.careGained, EPSILON);
    // The action counts towards the goal even when the species dislikes it and loses care.
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Cared_For), 1);
    EXPECT_TRUE(PlayerData::Data().HasCreatureCareActionBeenGiven(CreatureID::Default, row.action));
    EXPECT_EQ(analytics.CareEvents().back(), "ZofCaredFor:" + EnumName(row.action) + "," + EnumName(row.preference));
    EXPECT_NEAR(Saved().GetTimedValue(CreatureStat::Care)->RecordedValue(), 0.4 + row.careGained, EPSILON);
}

INSTANTIATE_TEST_SUITE_P(CareRules, CareActionTest,
    ::testing::Values(CareCase { CreatureCareAction::Pet, 0.5, CreaturePreference::Like },
        CareCase { CreatureCareAction::Kiss, -0.15, CreaturePreference::Dislike },
        CareCase { CreatureCareAction::Hug, 0.25, CreaturePreference::None }));

// One row per operation, so that a single test body serves all three. The four numbers are the
// values expected afterwards, not the amounts gained or lost.
struct ToiletCase {
    const char* name;
    std::function<void(CreatureDataContainer&)> operation;
    double fun, care, filth, bladder;
    GoalType goal;
    const char* event;
};

class ToiletTest : public CareRulesTest, public ::testing::WithParamInterface<ToiletCase> { };

TEST_P(ToiletTest, ChangesTheValuesCountsAndWrites)
{
    const ToiletCase& row = GetParam();
    Hatched();
    // 0.6 is neither a bound nor a result of any changed value in the table, so a value still at
    // 0.6 has not been touched.
    for (CreatureStat stat : EnumUtils<CreatureStat>::GetValues())
        SetStat(stat, 0.6);
    row.operation(*creature);
    EXPECT_NEAR(Stat(CreatureStat::Fun), row.fun, EPSILON) << row.name;
    EXPECT_NEAR(Stat(CreatureStat::Care), row.care, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Filth), row.filth, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Bladder), row.bladder, EPSILON);
    EXPECT_NEAR(Stat(CreatureStat::Fullness), 0.6, EPSILON);
    EXPECT_EQ(GoalManager::GetGoalValue(row.goal), 1);
    EXPECT_EQ(analytics.CareEvents().back(), row.event);
    EXPECT_NEAR(Saved().GetTimedValue(CreatureStat::Bladder)->RecordedValue(), row.bladder, EPSILON);
    EXPECT_NEAR(Saved().GetTimedValue(CreatureStat::Filth)->RecordedValue(), row.filth, EPSILON);
}

// Both toilet visits relieve the bladder, but the accident only down to 0.35, and it also lowers
// fun to 0.35 and care to 0.1 and brings filth to 1.
INSTANTIATE_TEST_SUITE_P(CareRules, ToiletTest,
    ::testing::Values(ToiletCase { "happy poop", [](CreatureDataContainer& c) { c.HandleCreaturePoopHappy(); }, 0.6, 0.6, 0.6, 0,
                          GoalType::Zofs_Pooped_Happy, "ZofPoopedGood" },
        ToiletCase { "accident", [](CreatureDataContainer& c) { c.HandleCreaturePoopSad(); }, 0.35, 0.1, 1, 0.35, GoalType::Zofs_Pooped_Sad,
            "ZofPoopedBad" },
        ToiletCase {
            "bath", [](CreatureDataContainer& c) { c.HandleCleanfilth(); }, 0.6, 0.6, 0, 0.6, GoalType::Zofs_Bathed, "ZofBathed" }));

TEST_F(CareRulesTest, SleepRunsFatigueDownAndTheRestSlower)
{
    Hatched();
    SetStat(CreatureStat::Fatigue, 1);
    SetStat(CreatureStat::Fun, 1);
    // An hour awake before the sleep shows that the values are recorded at the old rates when
    // these change. If the sleeping rate covered all three hours, fun would read 1 - 10800 / 96000
    // = 0.8875 instead of about 0.842.
    Advance(1);
    creature->StartCreatureSleep();
    EXPECT_TRUE(creature->IsSleeping());
    EXPECT_FALSE(creature->IsSleepSpeedDoubled());
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Put_To_Sleep), 1);
    EXPECT_EQ(Saved().currentActivity, CreatureActivity::Sleeping);
    Advance(2);
    // Asleep, fatigue falls from 1 to 0 in 4 h, so 2 h take away one half.
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fatigue), 0.5, EPSILON);
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fun), 1 - 1.0 / 12 - 7200.0 / (43200 / 0.45), EPSILON)
        << "at 0.45 of its awake speed";

    creature->DoubleSleepSpeed();
    EXPECT_TRUE(creature->IsSleepSpeedDoubled());
    EXPECT_TRUE(Saved().isSleepSpeedDoubled);
    // Doubled, the same fall takes 2 h, so half an hour takes away 0.25. The first two hours keep
    // the single speed, because doubling records the values first.
    Advance(0.5);
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fatigue), 0.25, EPSILON);

    // A whole hour at double speed would take away 0.5, but only 0.25 is left, so fatigue stops at
    // 0.
    Advance(1);
    creature->EndCreatureSleep();
    EXPECT_FALSE(creature->IsSleeping());
    EXPECT_EQ(Record().LastVisitDate(), Now()) << "waking recalculates";
    EXPECT_EQ(Saved().currentActivity, CreatureActivity::None);
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fatigue), 0, EPSILON);
    // Awake, fatigue climbs from 0 to 1 in 12 h, so 6 h give one half.
    Advance(6);
    EXPECT_NEAR(creature->GetCreatureStat(CreatureStat::Fatigue), 0.5, EPSILON) << "awake rates again";
}

struct SleepMisuseCase {
    const char* name;
    bool asleep;
    bool doubled;
    std::function<void(CreatureDataContainer&)> operation;
    const char* error;
};

class SleepMisuseTest : public CareRulesTest, public ::testing::WithParamInterface<SleepMisuseCase> { };

TEST_P(SleepMisuseTest, LogsAndChangesNothing)
{
    const SleepMisuseCase& row = GetParam();
    Hatched();
    if (row.asleep)
        creature->StartCreatureSleep();
    if (row.doubled)
        creature->DoubleSleepSpeed();
    // Moves the clock so that even a recalculation would show, since it would at least change the
    // last visit date in the record.
    Advance(1);
    // The record in memory and the save are compared separately: a refused call could change the
    // one without the other. Both are taken after the setup, which changes them rightly.
    std::string before = SavedText();
    std::string record = JsonSerialize::Json::Serialize(Record());
    engine::LogCapture log;
    row.operation(*creature);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, row.error)) << row.name;
    EXPECT_EQ(JsonSerialize::Json::Serialize(Record()), record);
    EXPECT_EQ(SavedText(), before);
}

// The checks look at the current activity first, so doubling while awake gives the error about
// sleeping and not the one about being doubled already.
INSTANTIATE_TEST_SUITE_P(CareRules, SleepMisuseTest,
    ::testing::Values(SleepMisuseCase { "start while asleep", true, false, [](CreatureDataContainer& c) { c.StartCreatureSleep(); },
                          "[PlayerCreatureData] Can't start sleep unless CurrentActivity is None" },
        SleepMisuseCase { "end while awake", false, false, [](CreatureDataContainer& c) { c.EndCreatureSleep(); },
            "[PlayerCreatureData] Can't end sleep unless CurrentActivity is Sleeping" },
        SleepMisuseCase { "double while awake", false, false, [](CreatureDataContainer& c) { c.DoubleSleepSpeed(); },
            "[PlayerCreatureData] Can't double sleep speed when creature isn't sleeping!" },
        SleepMisuseCase { "double twice", true, true, [](CreatureDataContainer& c) { c.DoubleSleepSpeed(); },
            "[PlayerCreatureData] Sleep Speed is already doubled! Aborting" }));

struct ItemCase {
    const char* name;
    CreatureFailState state;
    CreatureMood mood;
    ConsumableItemID item;
    bool usable;
};

class ItemUsableTest : public CareRulesTest, public ::testing::WithParamInterface<ItemCase> { };

TEST_P(ItemUsableTest, ReviveTheDeadHealTheUnhappy)
{
    const ItemCase& row = GetParam();
    // Set directly, with no egg chosen, because the answer depends on the fail state and the
    // stored mood alone.
    Record().failState = row.state;
    Record().Happiness = row.mood;
    EXPECT_EQ(creature->CanItemBeUsed(row.item), row.usable) << row.name;
}

// Revive works on Dead only, so a rotten egg stays lost. Health needs a living creature whose mood
// is not Happy, and a dead one is refused even if its stored mood is Sad.
INSTANTIATE_TEST_SUITE_P(CareRules, ItemUsableTest,
    ::testing::Values(ItemCase { "revive the dead", CreatureFailState::Dead, CreatureMood::Neutral, ConsumableItemID::Revive, true },
        ItemCase { "revive the living", CreatureFailState::None, CreatureMood::Sad, ConsumableItemID::Revive, false },
        ItemCase { "revive a rotten egg", CreatureFailState::RottenEgg, CreatureMood::Neutral, ConsumableItemID::Revive, false },
        ItemCase { "heal the sad", CreatureFailState::None, CreatureMood::Sad, ConsumableItemID::Health, true },
        ItemCase { "heal the neutral", CreatureFailState::None, CreatureMood::Neutral, ConsumableItemID::Health, true },
        ItemCase { "heal the happy", CreatureFailState::None, CreatureMood::Happy, ConsumableItemID::Health, false },
        ItemCase { "heal the dead", CreatureFailState::Dead, CreatureMood::Sad, ConsumableItemID::Health, false },
        ItemCase { "double", CreatureFailState::None, CreatureMood::Sad, ConsumableItemID::Double, false }));

// The item is refused like any other that does not fit, but it also logs an error, which marks it
// as a case without a rule.
TEST_F(CareRulesTest, AnItemWithoutAUseOnACreatureIsReported)
{
    engine::LogCapture log;
    EXPECT_FALSE(creature->CanItemBeUsed(ConsumableItemID::Double));
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[PhoneItemsScreenConsumableRow] ItemID Double has not been configured"));
}

TEST_F(CareRulesTest, ReviveBringsTheDeadBackFresh)
{
    EndTutorial();
    Hatched();
    SetStat(CreatureStat::Fun, 0);
    creature->SetAsMurderedAtGraveyard();
    // The time spent dead must not count. The dates checked below start from the revival, not from
    // the death 50 h before.
    Advance(50);
    int hearts = 0;
    engine::LogCapture log;
    // Has to be set before the item is used, since the revival draws a new sick date. The shortest
    // time makes sickness the first cause: 12 + 10 = 22 h, before the fullness of fresh values at
    // 26.4 h.
    rng->fraction = 0;
    creature->HandleItemUse([&] { ++hearts; }, ConsumableItemID::Revive);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Info, "[PlayerCreatureData] USING ITEM: Revive"));
    // One use of the item calls the callback three times.
    EXPECT_EQ(hearts, 3);
    EXPECT_EQ(creature->FailState(), CreatureFailState::None);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Sick) << "predicted again: sick in 12 h, dead 10 h later";
    EXPECT_NEAR(Stat(CreatureStat::Fun), 0.65, EPSILON);
    EXPECT_NEAR(HoursBetween(Now(), Record().SickDate()), 12, 1e-3);
    EXPECT_EQ(Record().LastVisitDate(), Now());
    EXPECT_EQ(sounds, std::vector<std::string> { "item_revive" });
    PlayerCreatureData saved = Saved();
    EXPECT_EQ(saved.failState, CreatureFailState::None);
    EXPECT_EQ(saved.LastVisitDate(), Now());
}

TEST_F(CareRulesTest, ReviveKeepsASleepersActivityAndItsTenDaysOfIdleLove)
{
    Hatched();
    creature->StartCreatureSleep();
    creature->SetAsMurderedAtGraveyard();
    // The callback may be empty, so a caller with nothing to show can leave it out.
    creature->HandleItemUse({}, ConsumableItemID::Revive);
    EXPECT_TRUE(creature->IsSleeping());
    // A sleeper's idle love is set ten days ahead, against one hour for a happy creature that is
    // awake. A revival that forgot the sleep would give the shorter date.
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), Record().IdleLoveDate()), 240);
}

TEST_F(CareRulesTest, HealthRestoresEveryValueAndCures)
{
    rng->fraction = 0;
    Hatched();
    for (CreatureStat stat : EnumUtils<CreatureStat>::GetValues())
        SetStat(stat, 0.5);
    // One hour past the shortest sick date, so the item has a sickness to cure as well as values
    // to restore.
    Advance(13);
    ASSERT_TRUE(creature->IsSick());
    int hearts = 0;
    // The cure draws a new sick date, so the fraction is raised first.
    rng->fraction = 1;
    creature->HandleItemUse([&] { ++hearts; }, ConsumableItemID::Health);
    EXPECT_EQ(hearts, 3);
    for (CreatureStat stat : { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness })
        EXPECT_NEAR(Stat(stat), 1, EPSILON) << EnumName(stat);
    for (CreatureStat stat : { CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
        EXPECT_NEAR(Stat(stat), 0, EPSILON) << EnumName(stat);
    EXPECT_FALSE(creature->IsSick());
    EXPECT_EQ(creature->Happiness(), CreatureMood::Happy);
    // The sickness cured by the item counts towards the same goal as one cured by
    // HandleSicknessCured and sends the same event.
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Sicknesses_Cured), 1);
    EXPECT_EQ(analytics.CareEvents().back(), "ZofSicknessCured");
    EXPECT_EQ(sounds, std::vector<std::string> { "item_health" });
    EXPECT_NEAR(Saved().GetTimedValue(CreatureStat::Fun)->RecordedValue(), 1, EPSILON);
}

TEST_F(CareRulesTest, OtherItemsOnlyRecalculate)
{
    Hatched();
    // The clock moves before each use, so the saved visit date can equal Now only if that use
    // recalculated and wrote.
    Advance(1);
    creature->HandleItemUse({}, ConsumableItemID::Double);
    EXPECT_EQ(Saved().LastVisitDate(), Now());
    Advance(1);
    engine::LogCapture log;
    creature->HandleItemUse({}, ConsumableItemID::None);
    // None is reported as an error, yet the recalculation and the write still take place.
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[PlayerCreatureData] ItemID None has not been configured"));
    EXPECT_EQ(Saved().LastVisitDate(), Now());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CareRulesTest, ATradeInIsWrittenAndFlagged)
{
    Hatched();
    creature->SetAsTradedIn();
    EXPECT_TRUE(creature->HasBeenTradedIn());
    // Being traded in is stored as the creature's activity, not as a fail state, so it takes the
    // place of None or Sleeping there.
    EXPECT_EQ(Saved().currentActivity, CreatureActivity::Trading_In);
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Traded_A_Zof));
    EXPECT_EQ(analytics.CareEvents().back(), "ZofTradedIn:Default");
}

// The death is immediate: no look is needed and no predicted date is waited for. It has its own
// goal, flag and event, apart from the "ZofFailed" event of a creature that dies under the rules.
TEST_F(CareRulesTest, AMurderKillsCountsAndFlags)
{
    Hatched();
    creature->SetAsMurderedAtGraveyard();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Murder);
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Murdered_A_Zof_At_Graveyard));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Murdered_At_Graveyard), 1);
    EXPECT_EQ(analytics.CareEvents().back(), "ZofMurdered:Default");
}

} // namespace
