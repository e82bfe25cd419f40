/*
 * Plays the care screen from its authored template through button presses: choose an action,
 * confirm it, pay, and watch the creature's care change. The fixture looks up a species and an
 * action with the wanted attitude in the catalogue and the template, so the tests name no fixed
 * species or prices. The creature and its care value are saved before the scene starts, and the
 * screen is opened after that. Results are read twice over, from the shown screen and from the
 * saved record, to pin down when each change is written.
 */
#include "tests/screens/care/CareSceneTest.h"

#include "pet/CareActionResult.h"
#include "screens/care/CareScreen.h"
#include "screens/care/CareScreenAction.h"
#include "screens/widgets/ScreenBar.h"
#include "tests/support/OrdinaryQuit.h"

#include <cmath>
#include <vector>

namespace {

const char* const LIST = "MainPanel/PositionPanel/ActionsList";

class CareScreenTest : public CareSceneTest {
protected:
    // A species' attitude to one of the actions the template offers, with that action's cost.
    struct Pick {
        CreatureID species = CreatureID::None;
        CreatureCareAction action = CreatureCareAction::None;
        int cost = 0;
    };

    // Reads the actions from the template itself, so it works before a scene exists. Inactive ones
    // are included.
    static std::vector<std::pair<CreatureCareAction, int>> Offered()
    {
        std::vector<std::pair<CreatureCareAction, int>> offered;
        engine::GameObject* prototype = engine::Templates::Load("Devices/Screens/Care/CareScreen");
        // EXPECT is used because ASSERT cannot return from a function with a result. The null
        // check below then leaves the list empty, and Find reports that nothing fits.
        EXPECT_NE(prototype, nullptr);
        if (prototype)
            for (const CareScreenAction* action : prototype->GetComponentsInChildren<CareScreenAction>(true))
                offered.emplace_back(action->CareActionID(), action->Cost());
        return offered;
    }

    // The first species and offered action with `preference` and a cost of at least `minCost`.
    static std::optional<Pick> Find(CreaturePreference preference, int minCost = 1, CreatureCareAction only = CreatureCareAction::None)
    {
        // The actions are tried in template order, and for each the catalogue is searched from its
        // start.
        for (const auto& [action, cost] : Offered()) {
            if (cost < minCost || (only != CreatureCareAction::None && action != only))
                continue;
            // An init-capture: clang 14 cannot capture a structured binding itself.
            if (auto species
                = SpeciesWith([wanted = action](const CreatureProperties& s) { return s.GetCareActionPreference(wanted); }, preference))
                return Pick { *species, action, cost };
        }
        return std::nullopt;
    }

    // Needs the care screen to be showing, since neither the object nor the component is checked
    // for null.
    CareScreenActionsList& List() { return *CareSceneTest::Find(LIST)->GetComponent<CareScreenActionsList>(); }

    // Steps right through the carousel until `action` is selected.
    void SelectInList(CreatureCareAction action)
    {
        // The limit of 40 presses ends the search when the carousel goes round without meeting the
        // action.
        for (int i = 0; i < 40; ++i) {
            // Current() is null while Back is selected, so the pointer is tested before the action
            // is read.
            if (const CareScreenAction* current = List().Current(); current && current->CareActionID() == action)
                return;
            Press(PlayerInput::Button::Right);
        }
        FAIL() << "the carousel never reached " << EnumName(action);
    }

    // Reads the saved record instead of the live creature, so a check on it shows that the change
    // has been written.
    float SavedCare()
    {
        return static_cast<float>(Saved().CurrentDevicesData().GetSlot(0).creatureData.GetTimedValue(CreatureStat::Care)->Value());
    }
    int SavedPixels() { return Saved().CurrentDevicesData().GetSlot(0).creatureData.currency; }
    std::string Preference() { return SpriteWord(CareSceneTest::Find("CostPanel/Preference")->GetComponent<engine::ui::Image>()); }

    CareScreen* screen = nullptr;

    CareScreen& OpenWith(const Pick& pick, int pixels, double care)
    {
        // The creature is made first, as hatching would replace a care value set earlier, and both
        // have to be saved before StartScene.
        PrepareCreature(pick.species, pixels);
        SetStat(CreatureStat::Care, care);
        StartScene();
        screen = Open<CareScreen>(Screens::Care);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Center on the action, Right to Yes, Center again.
    void Confirm()
    {
        Press(PlayerInput::Button::Center);
        Press(PlayerInput::Button::Right);
        Press(PlayerInput::Button::Center);
    }
};

// What one care action does by the species' attitude to it.
struct AttitudeRow {
    const char* name;
    CreaturePreference preference;
    // Added to the care and held within 0 to 1. From 0.2 the three rows end at 0.7, 0.45 and 0.05.
    float careChange;
};

class CareAttitudeTest : public CareScreenTest, public ::testing::WithParamInterface<AttitudeRow> { };

TEST_P(CareAttitudeTest, PaysFirstThenChangesCareByTheAttitude)
{
    const AttitudeRow& row = GetParam();
    const auto pick = CareScreenTest::Find(row.preference);
    ASSERT_TRUE(pick) << "no species in the catalogue has this attitude to an offered action";
    // Seven more than the cost, so the purse ends at 7 whatever the pick costs.
    const int pixels = pick->cost + 7;
    CareScreen& care = OpenWith(*pick, pixels, 0.2);
    SelectInList(pick->action);
    EXPECT_EQ(TextOf("CostPanel/Cost"), std::to_string(pick->cost));
    // These are the presses of Confirm, written out so the sounds can be cleared before the last
    // one, which pays.
    Press(PlayerInput::Button::Center);
    Press(PlayerInput::Button::Right);
    sounds.clear();
    Press(PlayerInput::Button::Center);
    ASSERT_EQ(care.CurrentState(), CareScreen::State::Doing);
    EXPECT_EQ(SavedPixels(), 7) << "the payment is saved before the count-down";
    EXPECT_EQ(Creature().Currency(), 7);

    // The purse counts down one pixel per 0.2 s, with one "ui_next" per shown value.
    std::vector<std::string> shown { TextOf("CostPanel/Pixels") };
    // For a cost of 3 the purse shows 10, 9, 8 and 7: four values and four sounds, one more than
    // the cost. At 0.2 s per pixel the limit of 5 s is enough for a cost of about 25.
    ASSERT_TRUE(RunUntil(
        [&] {
            // A text is added when it differs from the last one, so frames in which the number
            // stands still leave no duplicates.
            if (shown.back() != TextOf("CostPanel/Pixels"))
                shown.push_back(TextOf("CostPanel/Pixels"));
            return CountSounds("ui_next") == pick->cost + 1 && static_cast<int>(shown.size()) == pick->cost + 1;
        },
        5));
    std::vector<std::string> expected;
    for (int p = pixels; p >= 7; --p)
        expected.push_back(std::to_string(p));
    EXPECT_EQ(shown, expected);

    // The care is saved before the scene shows it.
    ASSERT_TRUE(RunUntil([&] { return AlphaOf("DoingPanel") == 1; }, 3));
    EXPECT_NEAR(SavedCare(), std::clamp(0.2f + row.careChange, 0.f, 1.f), 1e-4f);
    auto* bar = CareSceneTest::Find("DoingPanel/CareBar/Frame")->GetComponent<ScreenBar>();
    EXPECT_NEAR(bar->Value(), 0.2f, 1e-4f) << "the bar starts at the old care";
    EXPECT_TRUE(View().Visible());
    // The scene shows the creature moved up by 8; the checks after it ends make sure that the
    // offset, the mood and the visibility are given back.
    EXPECT_EQ(View().PositionOffset(), glm::vec2(0, 8));

    ASSERT_TRUE(RunUntil([&] { return care.CurrentState() == CareScreen::State::SelectingAction; }, 10));
    // The same bar that began at the old care has reached the saved value by the end of the scene.
    EXPECT_NEAR(bar->Value(), std::clamp(0.2f + row.careChange, 0.f, 1.f), 1e-4f);
    EXPECT_FALSE(View().Visible());
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_EQ(View().PositionOffset(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(AlphaOf("MainPanel"), 1);
    // The event carries the enum names, so the row called "Neutral" is expected as None; the row's
    // own name just labels the test.
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(),
                  "ZofCaredFor:" + EnumName(pick->action) + "," + EnumName(row.preference)),
        analytics.events.end());
}

INSTANTIATE_TEST_SUITE_P(Attitudes, CareAttitudeTest,
    ::testing::Values(AttitudeRow { "Like", CreaturePreference::Like, 0.5f }, AttitudeRow { "Neutral", CreaturePreference::None, 0.25f },
        AttitudeRow { "Dislike", CreaturePreference::Dislike, -0.15f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CareScreenTest, AMeanActionTheSpeciesLikesShowsTheMeanIconAndStillRaisesCare)
{
    const auto pick = CareScreenTest::Find(CreaturePreference::Like, 1, CreatureCareAction::Hit);
    ASSERT_TRUE(pick) << "no species likes being hit";
    // The 20 pixels have to cover the price of Hit, or Confirm would end in ConfirmFail.
    OpenWith(*pick, 20, 0.3);
    SelectInList(CreatureCareAction::Hit);
    auto* nice = CareSceneTest::Find("MainPanel/PositionPanel/CareIcon/Nice")->GetComponent<engine::ui::Image>();
    auto* mean = CareSceneTest::Find("MainPanel/PositionPanel/CareIcon/Mean")->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(mean->enabled());
    EXPECT_FALSE(nice->enabled());
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == CareScreen::State::SelectingAction; }, 15));
    // 0.3 plus the 0.5 for a liked action: the attitude decides the change, not whether the action
    // is nice or mean.
    EXPECT_NEAR(SavedCare(), 0.8f, 1e-4f);
    // Back shows neither icon, and a nice action shows the nice one.
    Back();
    EXPECT_FALSE(mean->enabled());
    EXPECT_FALSE(nice->enabled());
    EXPECT_EQ(TextOf("CostPanel/Cost"), "0");
}

TEST_F(CareScreenTest, TheAttitudeIsUnknownUntilTheActionHasBeenGiven)
{
    const auto pick = CareScreenTest::Find(CreaturePreference::Dislike);
    ASSERT_TRUE(pick);
    OpenWith(*pick, 30, 0.5);
    SelectInList(pick->action);
    EXPECT_EQ(Preference(), "unknown");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == CareScreen::State::SelectingAction; }, 15));
    // One step away and one back, so the icon is read after the action has been selected anew.
    Press(PlayerInput::Button::Right);
    Press(PlayerInput::Button::Left);
    EXPECT_EQ(Preference(), "dislike");
}

TEST_F(CareScreenTest, TooFewPixelsBlinksTheCostThreeTimesAndKeepsTheConfirmation)
{
    // A cost of at least 2 leaves one pixel or more in the purse, so this tests too few pixels
    // rather than none.
    const auto pick = CareScreenTest::Find(CreaturePreference::Like, 2);
    ASSERT_TRUE(pick);
    CareScreen& care = OpenWith(*pick, pick->cost - 1, 0.4);
    SelectInList(pick->action);
    sounds.clear();
    Confirm();
    EXPECT_EQ(care.CurrentState(), CareScreen::State::ConfirmFail);
    EXPECT_EQ(CountSounds("ui_unable"), 1);
    int blinks = 0;
    bool lit = false;
    float seconds = 0;
    while (care.CurrentState() == CareScreen::State::ConfirmFail && seconds < 3) {
        const bool now = AlphaOf("CostPanel/CostFader") > 0.5f;
        // Counts the moments when the light goes on: a blink is a frame above half alpha that
        // follows one below it, so a blink lasting several frames counts once.
        blinks += now && !lit;
        lit = now;
        Frame();
        seconds += FrameDelta;
    }
    EXPECT_EQ(blinks, 3);
    // Three blinks in 1.5 s, half a second each. The loop's limit of 3 s ends it if the state does
    // not change.
    EXPECT_NEAR(seconds, 1.5f, 0.1f);
    EXPECT_EQ(care.CurrentState(), CareScreen::State::Confirm);
    EXPECT_TRUE(care.ConfirmValue()) << "Yes stays chosen";
    EXPECT_EQ(SavedPixels(), pick->cost - 1);
    EXPECT_NEAR(SavedCare(), 0.4f, 1e-3f);
}

TEST_F(CareScreenTest, OneBackPressLeavesTheConfirmationEvenOnYes)
{
    const auto pick = CareScreenTest::Find(CreaturePreference::Like);
    ASSERT_TRUE(pick);
    CareScreen& care = OpenWith(*pick, 20, 0.4);
    SelectInList(pick->action);
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(care.CurrentState(), CareScreen::State::Confirm);
    EXPECT_FALSE(care.ConfirmValue()) << "No is chosen first";
    Press(PlayerInput::Button::Right);
    // Yes has to be chosen here, or the test would show no more than that Back leaves from No.
    ASSERT_TRUE(care.ConfirmValue());
    sounds.clear();
    Back();
    EXPECT_EQ(care.CurrentState(), CareScreen::State::SelectingAction);
    EXPECT_EQ(CountSounds("ui_cancel"), 1);
    EXPECT_EQ(SavedPixels(), 20);
    // Back again slides to the Back entry; once more leaves for home.
    Back();
    EXPECT_TRUE(List().BackIsSelected());
    EXPECT_EQ(ShownID(), Screens::Care);
    Back();
    EXPECT_EQ(ShownID(), Screens::Home);
}

// The pay and the care are one write before the pixels count down: a game closed during the count
// has given the care it took the pixels for.
TEST_F(CareScreenTest, AGameClosedWhileThePixelsCountDownKeepsThePayAndTheCare)
{
    // A cost of at least 2 keeps the count-down running long enough to be interrupted after the
    // eight frames below.
    const auto pick = CareScreenTest::Find(CreaturePreference::None, 2);
    ASSERT_TRUE(pick);
    OpenWith(*pick, pick->cost + 7, 0.2);
    SelectInList(pick->action);
    Confirm();
    ASSERT_EQ(screen->CurrentState(), CareScreen::State::Doing);
    Frames(8);
    // The saved purse is 7 from the start of the count, so the shown text is what proves that the
    // game closes in the middle of it.
    ASSERT_NE(TextOf("CostPanel/Pixels"), "7") << "still counting down";
    QuitTheGame(runtime());
    RestartRuntime();
    // The record as the next launch reads it. `creature` refers into `next`, which has to stay in
    // scope for the checks.
    PlayerData next = NextLaunchRecord();
    PlayerCreatureData& creature = next.CurrentDevicesData().GetSlot(0).creatureData;
    EXPECT_EQ(creature.currency, 7);
    // 0.2 plus the 0.25 for a neutral attitude, though the scene that shows the change never ran.
    EXPECT_NEAR(creature.GetTimedValue(CreatureStat::Care)->Value(), 0.45, 1e-4);
    EXPECT_EQ(next.GetGoalValue(GoalType::Zofs_Cared_For), 1);
}

TEST_F(CareScreenTest, ASceneCutShortGivesTheCreatureBack)
{
    const auto pick = CareScreenTest::Find(CreaturePreference::None);
    ASSERT_TRUE(pick);
    OpenWith(*pick, 20, 0.4);
    SelectInList(pick->action);
    Confirm();
    // Waits for the mood override, a sign that the scene itself has begun and holds the creature,
    // not just the count-down.
    ASSERT_TRUE(RunUntil([&] { return View().IsMoodOverridden; }, 5));
    ScreensOf(Device0()).GoToScreen(Screens::Stars);
    Frame();
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_FALSE(View().Visible());
    EXPECT_EQ(View().PositionOffset(), glm::vec2(0, 0));
    // 0.4 plus 0.25 for a neutral attitude; leaving early neither loses the care nor adds it a
    // second time.
    EXPECT_NEAR(SavedCare(), 0.65f, 1e-4f) << "the care was saved before the scene";
}

} // namespace
