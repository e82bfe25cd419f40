/*
 * Checks that session counts and play time given to a PlayerDataPlayRecord end up in PlayerData,
 * first by calling it directly and then through a running MainScene that gets it from
 * PlayRecord::Install. Settings are checked to be stored apart from the player's record.
 */
#include "tests/data/save/SaveTestEnvironment.h"

#include "data/save/PlayerDataPlayRecord.h"
#include "foundation/core/MainScene.h"
#include "foundation/core/PlayRecord.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/RuntimeTest.h"

namespace {

using PlayRecordTest = SaveTestEnvironment;

TEST_F(PlayRecordTest, TheSaveAnswersForTheCurrentRecordAcrossAReset)
{
    PlayerDataPlayRecord record;
    record.IncrementSessionCount();
    record.IncrementTotalPlayTime(2.5);
    EXPECT_EQ(PlayerData::Data().SessionCount(), 1);
    EXPECT_DOUBLE_EQ(PlayerData::Data().TotalPlayTime(), 2.5);
    EXPECT_TRUE(PlayerData::IsCloudSavePending()); // a write under a minute of play waits
    record.ForceCloudSave();
    EXPECT_FALSE(PlayerData::IsCloudSavePending());

    PlayerData::Reset();
    // The same object is used on after the reset, so it has to look up the current data at each
    // call; a reference kept from before would answer for the old record.
    EXPECT_EQ(record.SessionCount(), 0);
    record.IncrementSessionCount();
    EXPECT_EQ(PlayerData::Data().SessionCount(), 1);
}

TEST_F(PlayRecordTest, SettingsSurviveADataReset)
{
    SettingsData::Data().SetHelpEnabled(false);
    PlayerData::Data();
    PlayerData::Reset();
    SettingsData::Reload();
    EXPECT_FALSE(SettingsData::Data().HelpEnabled());
}

// The main scene over the real save, as app/ wires it.
class MainSceneOverTheSaveTest : public RuntimeTest {
protected:
    PlayerDataPlayRecord record;
};

TEST_F(MainSceneOverTheSaveTest, AFirstRunCountsItsSessionAndPlayTimeInTheSave)
{
    PlayRecord::Install(&record);
    engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    // Four frames of 0.5 s make the 2.0 s expected below.
    Frames(4, 0.5f);
    EXPECT_EQ(PlayerData::Data().SessionCount(), 1);
    EXPECT_NEAR(PlayerData::Data().TotalPlayTime(), 2.0, 1e-6);
}

} // namespace
