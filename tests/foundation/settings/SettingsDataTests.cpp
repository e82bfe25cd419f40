/*
 * Checks that the settings record loads from and saves to a JSON text in the in-memory
 * preferences. The record is read on the first call of Data(), so a test that plants a text does
 * it before that call. Later changes go through setters, which store, flush and raise the change
 * event.
 */
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

namespace {

// The settings record over the preferences of the test's run.
class SettingsDataTest : public ::testing::Test {
protected:
    // One test turns this global switch off; leaving it so would affect later tests.
    void TearDown() override { UIGraphicBoil::SetIsEnabledGlobal(true); }

    engine::MemoryPreferences* prefs = &TestRun::Current().prefs();
};

TEST_F(SettingsDataTest, FirstStartStoresTheDefaultsAndFlushesThem)
{
    engine::LogCapture log;
    SettingsData& settings = SettingsData::Data();
    EXPECT_FALSE(settings.AudioMasterMuted());
    EXPECT_TRUE(settings.VibrationEnabled());
    EXPECT_FALSE(settings.HasSplashScreenBeenViewed());
    // The whole text is compared, so adding, renaming or reordering a field changes this
    // expectation.
    EXPECT_EQ(prefs->GetString(SettingsData::KEY),
        R"({"_audioMasterMuted":false,"_audioMusicMuted":false,"_audioSfxMuted":false,"_audioDeviceMuted":false,)"
        R"("_deviceScreenDropShadowEnabled":true,"_deviceScreenMotionBlurEnabled":true,"_graphicJitterEnabled":true,)"
        R"("_deviceButtonsEnabled":true,"_helpEnabled":true,"_vibrationEnabled":true,"_hasSplashScreenBeenViewed":false})");
    EXPECT_GT(prefs->SaveCount(), 0);
    // With nothing stored, the defaults are saved first and then loaded, in that order.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message.rfind("[SettingsData] Data Saved: \n", 0), 0u);
    EXPECT_EQ(log.Entries()[1].message.rfind("[SettingsData] Data loaded: \n", 0), 0u);
}

TEST_F(SettingsDataTest, AnOlderTextWithoutAFieldKeepsItsDefault)
{
    prefs->SetString(SettingsData::KEY, R"({"_audioMusicMuted":true})");
    EXPECT_TRUE(SettingsData::Data().AudioMusicMuted());
    EXPECT_TRUE(SettingsData::Data().VibrationEnabled());
}

TEST_F(SettingsDataTest, AnUnreadableTextGivesTheDefaultsSavedAtOnce)
{
    // Cut off inside "true", so the text does not parse.
    prefs->SetString(SettingsData::KEY, R"({"_audioMusicMuted":tr)");
    EXPECT_FALSE(SettingsData::Data().AudioMusicMuted());
    EXPECT_EQ(prefs->GetString(SettingsData::KEY)->rfind("{\"_audioMasterMuted\":false", 0), 0u);
}

TEST_F(SettingsDataTest, SettingAValueRaisesTheEventStoresAndFlushes)
{
    SettingsData& settings = SettingsData::Data();
    int raised = 0;
    settings.OnSettingsChangedEvent.Join([&raised] { ++raised; });
    // Read after the first Data(), whose own save would otherwise be counted.
    int flushes = prefs->SaveCount();
    settings.SetVibrationEnabled(true); // unchanged value
    // Setting the same value still raises the event and saves.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(prefs->SaveCount(), flushes + 1);
    settings.SetAudioSfxMuted(true);
    EXPECT_EQ(raised, 2);
    // Forces the next read to come from the stored text, not from memory.
    SettingsData::Reload();
    EXPECT_TRUE(SettingsData::Data().AudioSfxMuted());
}

TEST_F(SettingsDataTest, TheJitterSwitchIsSetBeforeListenersHear)
{
    SettingsData& settings = SettingsData::Data();
    // Starts as true, so false proves both that the listener ran and that the switch was already
    // off.
    bool switchWhenRaised = true;
    settings.OnSettingsChangedEvent.Join([&switchWhenRaised] { switchWhenRaised = UIGraphicBoil::IsEnabledGlobal(); });
    settings.SetGraphicJitterEnabled(false);
    EXPECT_FALSE(switchWhenRaised);
}

} // namespace
