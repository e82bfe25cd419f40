/*
 * Checks what the player record keeps about creatures: counts for each species, what a species has
 * met, and the history of creatures that were traded in or failed. The fixture takes the record
 * from PlayerData once the save environment is up; the tests then call its Record and Register
 * methods and read the result back through getters, the analytics events or the stored save. The
 * history tests also follow an entry's index, its age and the photo file its saved path leads to.
 */
#include "SaveTestEnvironment.h"

#include <fstream>

namespace {

using HistoryState = PlayerCreatureHistoryData::HistoryState;

// Makes a hatched creature whose experience and lineage length the history test looks for again.
// Its dates keep their defaults, and the age test relies on such a creature's life starting at the
// clock's time when it is made.
PlayerCreatureData Hatched(CreatureID species)
{
    PlayerCreatureData creature;
    creature.isInitialized = true;
    creature.isHatched = true;
    creature.creatureID = species;
    creature.experience = 90;
    creature.currency = 12;
    creature.familyLineageLength = 2;
    return creature;
}

class CreatureRecordTest : public SaveTestEnvironment {
protected:
    void SetUp() override
    {
        SaveTestEnvironment::SetUp();
        // Fetched only after the base SetUp, so that the record is loaded inside the test's save
        // environment.
        record = &PlayerData::Data();
    }
    PlayerData* record = nullptr;
};

// Two hatches of one species raise the total goal to 2 but the unique goal only to 1, while
// analytics hears of both.
TEST_F(CreatureRecordTest, AFirstHatchCountsTheUniqueGoalToo)
{
    record->RecordCreatureHatched(CreatureID::Shadow);
    record->RecordCreatureHatched(CreatureID::Shadow);
    EXPECT_EQ(record->GetCreatureHatchCount(CreatureID::Shadow), 2);
    EXPECT_EQ(record->GetGoalValue(GoalType::Zofs_Hatched_Total), 2);
    EXPECT_EQ(record->GetGoalValue(GoalType::Zofs_Hatched_Unique), 1);
    EXPECT_EQ(analytics.events, (std::vector<std::string> { "ZofHatched:Shadow", "ZofHatched:Shadow" }));
    EXPECT_EQ(record->CreatureProgressData().PreviouslyHatchedCreature(), CreatureID::Shadow);

    record->RecordCreatureTradedIn(CreatureID::Shadow);
    // Default was never hatched here, yet its trade-in counts: the two tallies are independent,
    // and the hatch total stays at 2.
    record->RecordCreatureTradedIn(CreatureID::Default);
    EXPECT_EQ(record->GetTotalTradeInCount(), 2);
    EXPECT_EQ(record->GetGoalValue(GoalType::Zofs_Traded_Unique), 2);
    EXPECT_EQ(record->GetTotalHatchCount(), 2);
}

// Recording None replaces Shadow as the previous creature but raises no count and sends no event.
// The events are cleared first, so the empty list speaks for the None call alone.
TEST_F(CreatureRecordTest, NoSpeciesIsCountedButItIsRemembered)
{
    record->RecordCreatureHatched(CreatureID::Shadow);
    analytics.events.clear();
    record->RecordCreatureHatched(CreatureID::None);
    EXPECT_EQ(record->CreatureProgressData().PreviouslyHatchedCreature(), CreatureID::None);
    EXPECT_EQ(record->GetGoalValue(GoalType::Zofs_Hatched_Total), 1);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(record->HasCreatureBeenHatched(CreatureID::Unknown));
}

TEST_F(CreatureRecordTest, WhatASpeciesMetIsKeptOnce)
{
    record->RecordCreatureFoodEaten(CreatureID::Default, CreatureFood::Meat_Ham);
    record->RecordCreatureFoodEaten(CreatureID::Default, CreatureFood::Meat_Ham);
    record->RecordCreatureGamePlayed(CreatureID::Default, CreatureGame::Gym_Lifting);
    record->RecordCreatureCareAction(CreatureID::Default, CreatureCareAction::Hug);
    EXPECT_TRUE(record->HasCreatureEatenFood(CreatureID::Default, CreatureFood::Meat_Ham));
    EXPECT_TRUE(record->HasCreaturePlayedGame(CreatureID::Default, CreatureGame::Gym_Lifting));
    EXPECT_TRUE(record->HasCreatureCareActionBeenGiven(CreatureID::Default, CreatureCareAction::Hug));
    EXPECT_FALSE(record->HasCreatureCareActionBeenGiven(CreatureID::Default, CreatureCareAction::Hit));
    // The search is for exact text, so renaming or reordering a stored field fails here. The entry
    // exists with a hatch count of 0, as meeting something is enough to create it, and the ham fed
    // twice appears once.
    EXPECT_NE(
        StoredSave().find(R"({"id":0,"hatchCount":0,"tradedInCount":0,"gamesPlayed":[20000],"foodEaten":[30005],"careActions":[2001]})"),
        std::string::npos);
}

// Four entries get the indices 0 to 3. After the last is deleted, the next gets 4 and not 3 again,
// so an index cannot be worked out from the count or from the entries left.
TEST_F(CreatureRecordTest, HistoryEntriesKeepUniqueIndices)
{
    for (int i = 0; i < 4; ++i)
        record->RegisterCreatureHistory(Hatched(CreatureID::Default), HistoryState::TradedIn, "");
    record->DeleteCreatureHistory(record->GetCreatureHistoryAtIndex(3));
    record->RegisterCreatureHistory(Hatched(CreatureID::Default), HistoryState::TradedIn, "");
    EXPECT_EQ(record->CreatureHistoryCount(), 4);
    EXPECT_EQ(record->GetCreatureHistoryAtIndex(3)->Index(), 4);
    // The getter takes a position in the list, not an entry's Index(): the entry with index 4 sits
    // at position 3, and position 4 is past the end. Positions out of range give null.
    EXPECT_EQ(record->GetCreatureHistoryAtIndex(4), nullptr);
    EXPECT_EQ(record->GetCreatureHistoryAtIndex(-1), nullptr);
}

// An egg that has not hatched adds no entry, but the call still saves exactly once, so changes
// made before it reach the store.
TEST_F(CreatureRecordTest, AnEggThatNeverHatchedLeavesNoHistoryButWrites)
{
    PlayerCreatureData egg;
    egg.isInitialized = true;
    egg.eggID = EggID::Cool;
    int writes = prefs->SaveCount();
    record->RegisterCreatureHistory(egg, HistoryState::Failed, "");
    EXPECT_EQ(record->CreatureHistoryCount(), 0);
    EXPECT_EQ(prefs->SaveCount(), writes + 1);
}

TEST_F(CreatureRecordTest, AgesEndAtTradeInOrAtTheFailDate)
{
    PlayerCreatureData creature = Hatched(CreatureID::Shadow);
    clock->Advance(std::chrono::hours(5));
    // The fail date lies three hours ahead of the clock, so the two ways of ending a life give
    // different ages: 5 hours up to now for the trade-in, and 5 + 3 = 8 up to the fail date for
    // the failure.
    creature.SetFailDate(DateTime::Now().AddHours(3));
    record->RegisterCreatureHistory(creature, HistoryState::TradedIn, "");
    record->RegisterCreatureHistory(creature, HistoryState::Failed, "");
    auto* traded = record->GetCreatureHistoryAtIndex(0);
    auto* failed = record->GetCreatureHistoryAtIndex(1);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(traded->Age()).count(), 5);
    // A traded-in creature has no cause of failure, which the entry shows as -1.
    EXPECT_EQ(static_cast<int>(traded->FailCause()), -1);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(failed->Age()).count(), 8);
    EXPECT_EQ(failed->State(), HistoryState::Failed);
    EXPECT_EQ(failed->Experience(), 90);
    EXPECT_EQ(failed->FamilyLineageLength(), 2);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
struct PhotoCase {
    const char* name;
    const char* path; // relative to the data folder unless absolute
    bool opens;
};

class HistoryPhotoTest : public CreatureRecordTest, public ::testing::WithParamInterface<PhotoCase> { };

// A saved path is only a name: a history photo opens from the current data folder, wherever the
// path pointed, and nothing else ever opens.
TEST_P(HistoryPhotoTest, OnlyHistoryPhotosInTheDataFolderOpen)
{
    std::ofstream(DataFolder() / "history_2024-06-01_12-00-00.png") << "png";
    std::ofstream(DataFolder() / "secret.png") << "png";
    std::ofstream(DataFolder().parent_path() / "history_outside.png") << "png";
    // The link's own name fits the history pattern and its target exists, so only following the
    // link reveals that the photo lies outside the folder.
    std::filesystem::create_symlink(DataFolder().parent_path() / "history_outside.png", DataFolder() / "history_link.png");
    std::string path = GetParam().path;
    // "DATA/" is five characters that stand for the data folder, whose place is known only at run
    // time; the rest of the path is joined to it.
    if (path.rfind("DATA/", 0) == 0)
        path = (DataFolder() / path.substr(5)).string();
    record->RegisterCreatureHistory(Hatched(CreatureID::Default), HistoryState::TradedIn, path);
    const auto* entry = record->GetCreatureHistoryAtIndex(0);
    auto file = entry->PhotoFile();
    EXPECT_EQ(file.has_value(), GetParam().opens);
    if (file) {
        EXPECT_EQ(file->filename(), "history_2024-06-01_12-00-00.png");
        // The file comes back with links resolved, so the folder must be resolved too, or the
        // comparison would fail wherever the folder is reached through a link.
        EXPECT_EQ(file->parent_path(), std::filesystem::canonical(DataFolder()));
        EXPECT_EQ(entry->PhotoPath(), "history_2024-06-01_12-00-00.png") << "the entry keeps the name alone";
    }
}

// In the rows that open, the folder part is ignored and the last name is looked up in the current
// data folder. That is why a path from another home directory works, and why "DATA/../" finds the
// photo inside the folder although none of that name lies above it.
INSTANTIATE_TEST_SUITE_P(CreatureRecord, HistoryPhotoTest,
    ::testing::Values(PhotoCase { "AbsoluteInFolder", "DATA/history_2024-06-01_12-00-00.png", true },
        PhotoCase { "NameOnly", "history_2024-06-01_12-00-00.png", true },
        PhotoCase { "AFolderThatMoved", "/home/someone-else/.local/share/zofzof/history_2024-06-01_12-00-00.png", true },
        PhotoCase { "ARelativeDataFolder", "data/history_2024-06-01_12-00-00.png", true },
        PhotoCase { "OutsideReadInTheFolder", "DATA/../history_2024-06-01_12-00-00.png", true },
        PhotoCase { "OtherName", "DATA/secret.png", false }, PhotoCase { "ALinkOutOfTheFolder", "DATA/history_link.png", false },
        PhotoCase { "SystemFile", "/etc/passwd", false }, PhotoCase { "WrongExtension", "DATA/history_1.png.sh", false },
        PhotoCase { "Empty", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
