/*
 * Checks the hospital visit from the greeting to the return to the map, and what it leaves in the
 * save. A sick creature reaches the buy panel, where a Yes with at least 10 pixels pays and cures;
 * a healthy creature or too few pixels leads back with nothing spent. The tests prepare the slot
 * through the fixture's helpers, press keys and look at the screen, often frame by frame until the
 * map shows. The save is read during the treatment too, since payment and cure have to be stored
 * together before it ends.
 */
#include "tests/screens/hospital/PlaceSceneTest.h"

#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "screens/hospital/HospitalScreen.h"

namespace {

class HospitalScreenTest : public PlaceSceneTest {
protected:
    // Dates the sickness five minutes back so that it has already begun, and saves it because the
    // tests read the store as well as the live slot.
    void MakeSick(int index = 0)
    {
        Slot(index).creatureData.SetSickDate(DateTime::Now().AddMinutes(-5));
        PlayerData::Save();
        ASSERT_TRUE(CreatureOf(index).IsSick());
    }

    void SetPixels(std::int32_t pixels, int index = 0)
    {
        Slot(index).creatureData.currency = pixels;
        PlayerData::Save();
    }

    HospitalScreen* Hospital() { return dynamic_cast<HospitalScreen*>(Shown(DeviceAt(0))); }

    // Opens the hospital and waits for its buy panel, past the nurse's greeting.
    HospitalScreen& ToBuyPanel()
    {
        ScreensOf(DeviceAt(0)).GoToScreen(Screens::Hospital);
        HospitalScreen* hospital = Hospital();
        EXPECT_NE(hospital, nullptr);
        // A healthy creature is sent away without this state, so `MakeSick` has to come before
        // this helper.
        EXPECT_TRUE(RunUntil([&] { return hospital->CurrentState() == HospitalScreen::State::Buying; }, 6));
        return *hospital;
    }

    bool OnMap() { return ScreensOf(DeviceAt(0)).CurrentScreenID() == Screens::Map; }

    // `path` is relative to the hospital's own transform and has to lead to an object with a
    // CanvasGroup.
    static float Alpha(HospitalScreen& hospital, const char* path)
    {
        return hospital.transform().Find(path)->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha();
    }
    static std::string PixelsText(HospitalScreen& hospital)
    {
        return hospital.transform().Find("BuyPanel/Pixels")->gameObject().GetComponent<engine::ui::Text>()->text();
    }
};

} // namespace

TEST_F(HospitalScreenTest, ACureCostsTenPixelsAndFewerAreRefused)
{
    struct CureCase {
        std::int32_t pixels;
        bool cured;
        std::int32_t left;
    };
    // 10 and 9 lie on either side of the price: 10 is enough and leaves 0, while 9 is refused and
    // stays 9.
    const CureCase cases[] = { { 10, true, 0 }, { 25, true, 15 }, { 9, false, 9 }, { 0, false, 0 } };
    for (const CureCase& cure : cases) {
        SCOPED_TRACE(cure.pixels);
        // One scene serves all the cases, so the device goes home first and the hospital is
        // entered anew. The sickness is set again because an earlier cure has removed it.
        ScreensOf(DeviceAt(0)).GoToScreen(Screens::Home);
        Frame();
        MakeSick();
        SetPixels(cure.pixels);
        analytics.events.clear();
        HospitalScreen& hospital = ToBuyPanel();
        EXPECT_EQ(PixelsText(hospital), std::to_string(cure.pixels));
        EXPECT_EQ(hospital.transform().Find("BuyPanel/Cost")->gameObject().GetComponent<engine::ui::Text>()->text(), "10");
        EXPECT_FALSE(hospital.BuyState()) << "the buy panel starts on No";
        // Drops the sounds of the greeting, so the counts below start with the answer.
        sounds.clear();
        Press(Key::RightArrow);
        EXPECT_TRUE(hospital.BuyState());
        Press(Key::UpArrow);

        std::vector<std::string> texts;
        int blinks = 0;
        float fader = 0;
        ASSERT_TRUE(RunUntil([&] { return OnMap(); }, 30,
            [&] {
                // Once the map shows, the hospital's panel is no longer sampled.
                if (OnMap())
                    return;
                const std::string text = PixelsText(hospital);
                if (texts.empty() || texts.back() != text)
                    texts.push_back(text);
                const float now = Alpha(hospital, "BuyPanel/CostFader");
                // Counts a blink when the fader rises past one half, not for each frame it stays
                // lit: alphas 0, 1, 1, 0, 1 give two blinks.
                blinks += now > 0.5f && fader <= 0.5f;
                fader = now;
            }));
        EXPECT_EQ(MapNodeOf(0), MapNodeID::Hospital);
        const PlayerCreatureData saved = SavedCreature();
        EXPECT_EQ(saved.currency, cure.left);
        EXPECT_EQ(CreatureDataContainer(Slot(0).creatureData).IsSick(), !cure.cured);
        if (cure.cured) {
            EXPECT_EQ(blinks, 0);
            EXPECT_EQ(Count("hospital_success"), 1);
            EXPECT_EQ(Count("hospital_exit"), 1);
            EXPECT_EQ(Count("hospital_zof_cry"), 1);
            EXPECT_EQ(Count("hospital_needle_move"), 10);
            EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "ZofSicknessCured"), 1);
            // The pixels count down one by one from the old amount to the new.
            std::vector<std::string> expected;
            // With 25 pixels this builds "25", "24" and so on down to "15", eleven texts, so a
            // skipped or repeated amount fails the comparison.
            for (int i = 0; i <= 10; ++i)
                expected.push_back(std::to_string(cure.pixels - i));
            EXPECT_EQ(texts, expected);
        } else {
            EXPECT_EQ(blinks, 3);
            EXPECT_EQ(Count("ui_unable"), 1);
            EXPECT_EQ(Count("ui_cancel"), 1);
            EXPECT_EQ(Count("hospital_success"), 0);
            EXPECT_TRUE(analytics.events.empty());
        }
    }
}

TEST_F(HospitalScreenTest, PixelsAndSicknessAgreeInTheSavedFileAtEveryFrame)
{
    MakeSick();
    SetPixels(30);
    HospitalScreen& hospital = ToBuyPanel();
    Press(Key::RightArrow);
    Press(Key::UpArrow);
    int paidFrames = 0;
    int framesStillAnimating = 0;
    // Whatever frame the game is killed at, the store holds both the payment and the cure, or neither.
    ASSERT_TRUE(RunUntil([&] { return OnMap(); }, 30,
        [&] {
            const PlayerCreatureData saved = SavedCreature();
            // The container works on the record it is given, so it gets a copy and `saved` stays
            // as read.
            PlayerCreatureData copy = saved;
            const bool sick = CreatureDataContainer(copy).IsSick();
            if (saved.currency == 30)
                EXPECT_TRUE(sick) << "pixels kept, sickness gone";
            else {
                EXPECT_EQ(saved.currency, 20);
                EXPECT_FALSE(sick) << "pixels paid, still sick";
                ++paidFrames;
                // Counts the frames on which the store already holds the paid and cured creature
                // while the treatment still plays. A save made at the end of the treatment would
                // leave this near zero.
                framesStillAnimating += !OnMap() && hospital.CurrentState() == HospitalScreen::State::Medicine;
            }
        }));
    EXPECT_GT(framesStillAnimating, 300) << "the cure was not saved with the payment, before the treatment";
}

TEST_F(HospitalScreenTest, StoppedAtAnyPointOfTheTreatmentTheStoreHoldsThePaymentAndTheCureTogether)
{
    // Each run leaves the hospital (the device cleared, as closing the game does) a little later.
    for (int stop = 0; stop <= 600; stop += 25) {
        SCOPED_TRACE(stop);
        RestartRuntime();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        manager = &MakeScreenScene();
        Frame();
        keys = &engine::input::ScriptedInputBackend::Install();
        // The save outlives the restart, and the run before left it cured with 20 pixels, so both
        // values are set afresh.
        MakeSick();
        SetPixels(30);
        ToBuyPanel();
        Press(Key::RightArrow);
        Press(Key::UpArrow);
        // A stop of 0 clears the device right after the answer's key press, and the payment and
        // the cure are expected in the store even then.
        Frames(stop);
        DeviceAt(0).Clear();
        Frames(2);
        // What a restart would read.
        PlayerCreatureData stored = SavedCreature();
        const bool sick = CreatureDataContainer(stored).IsSick();
        EXPECT_EQ(stored.currency, 20);
        EXPECT_FALSE(sick) << "paid for, and still sick";
        // The treatment's overrides do not outlive the hospital.
        EXPECT_FALSE(DeviceAt(0).CreatureDisplay()->IsMoodOverridden);
    }
}

TEST_F(HospitalScreenTest, AHealthyCreatureIsSentBackWithoutTheBuyPanel)
{
    SetPixels(50);
    ScreensOf(DeviceAt(0)).GoToScreen(Screens::Hospital);
    HospitalScreen* hospital = Hospital();
    ASSERT_NE(hospital, nullptr);
    bool bought = false;
    ASSERT_TRUE(RunUntil([&] { return OnMap(); }, 10,
        [&] {
            // The state and the panel's alpha are both watched, so a panel that shows without the
            // Buying state is caught too. The result is kept with `|=`, so one such frame is
            // enough to fail.
            if (!OnMap())
                bought |= hospital->CurrentState() == HospitalScreen::State::Buying
                    || hospital->transform().Find("BuyPanel")->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha() > 0;
        }));
    EXPECT_FALSE(bought);
    EXPECT_EQ(MapNodeOf(0), MapNodeID::Hospital);
    EXPECT_EQ(Count("hospital_exit"), 1);
    EXPECT_EQ(SavedCreature().currency, 50);
}

TEST_F(HospitalScreenTest, TheBackKeyMovesToNoThenLeaves)
{
    MakeSick();
    SetPixels(50);
    HospitalScreen& hospital = ToBuyPanel();
    const glm::vec3 noPlace = hospital.transform().Find("BuyPanel/No")->localPosition();
    // A reference, so the later comparisons see the cursor's current place, while `noPlace` is a
    // copy taken at the start.
    const engine::Transform& cursor = *hospital.transform().Find("BuyPanel/Cursor");
    EXPECT_EQ(cursor.localPosition(), noPlace);
    sounds.clear();
    Press(Key::RightArrow);
    EXPECT_EQ(cursor.localPosition(), hospital.transform().Find("BuyPanel/Yes")->localPosition());
    Press(Key::RightArrow); // no change, no sound
    EXPECT_EQ(Count("ui_next"), 1);
    Press(Key::Escape);
    EXPECT_FALSE(hospital.BuyState());
    EXPECT_EQ(cursor.localPosition(), noPlace);
    // Going back from Yes to No counts as a move and plays the second `ui_next`; the next Escape,
    // already on No, leaves with `ui_cancel` and spends nothing.
    EXPECT_EQ(Count("ui_next"), 2);
    EXPECT_FALSE(OnMap());
    Press(Key::Escape);
    EXPECT_TRUE(OnMap());
    EXPECT_EQ(MapNodeOf(0), MapNodeID::Hospital);
    EXPECT_EQ(Count("ui_cancel"), 1);
    EXPECT_EQ(SavedCreature().currency, 50);
    EXPECT_TRUE(CreatureOf(0).IsSick());
}

TEST_F(HospitalScreenTest, HelpPlaysTheHospitalMessageOnlyWhileTheHospitalShows)
{
    ScreensOf(DeviceAt(0)).GoToScreen(Screens::Hospital);
    DeviceAt(0).HelpCallback.Raise();
    EXPECT_EQ(messages, std::vector<TextMessageID> { TextMessageID::Device_Map_Screen_Hospital });
    // Leaves by way of the map, after which a second help call must add no message.
    ScreensOf(DeviceAt(0)).GoToMap(MapNodeID::Hospital);
    DeviceAt(0).HelpCallback.Raise();
    EXPECT_EQ(messages.size(), 1u);
}
