/*
 * Drives a whole phone through showing, hiding, app changes and taps, and checks that its state,
 * the input routing, the camera and the screen stack agree at each stage. The fixture builds the
 * phone hidden; a test shows it, runs frames until the animation it cares about is under way or
 * over, and then acts. Frames matter because requests made during an animation are refused, not
 * queued. The waits count 30 frames to the second, so the 0.6 s show takes about 18 frames and the
 * 0.3 s slide about 9.
 */
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/buttons/AbstractPhoneButton.h"
#include "phone/stack/PhoneScreenHeaderBar.h"
#include "tests/phone/PhoneTest.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/DialogueTree.h"
#include "hud/panels/NotificationCountSource.h"
#include "pet/device/DeviceServices.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// Gives each test its own phone, hidden and one frame old. Tests reach the apps through the
// phone's screen manager, and Settle waits two seconds, longer than a show, a hide or a slide
// takes.
class PhoneShellTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        phone = &MakePhone();
        Frame();
    }

    // Dereferences the manager without a check, so it is for use after SetUp has made the phone.
    PhoneScreenManager& Stack() { return *phone->ScreenManager(); }
    void Settle() { Frames(60); }

    // Opens the phone on its home screen and slides the recording app in.
    RecordingPhoneScreen& OpenRecordingApp()
    {
        // The phone settles before the app is requested and again after its slide, so the caller
        // gets a showing phone and a stack that accepts requests. The screen is fetched in between
        // because it becomes current within the call, not at the end of the slide.
        phone->ShowHome();
        Settle();
        Stack().GoToScreen(RECORDING_APP, true);
        auto* screen = dynamic_cast<RecordingPhoneScreen*>(Stack().CurrentScreen());
        EXPECT_NE(screen, nullptr);
        Settle();
        return *screen;
    }

    // Points at the phone made in SetUp; the fixture does not delete it.
    Phone* phone = nullptr;
};

TEST_F(PhoneShellTest, ShowingRoutesInputToThePhoneAndHidingHandsItBack)
{
    EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden);
    EXPECT_FALSE(phone->Camera()->enabled());
    EXPECT_EQ(Phone::Instance(), phone);
    EXPECT_EQ(NotificationCountSource::Count(), PhoneUI::Home::PhoneHomeScreen::TotalNotificationCount())
        << "the HUD's badge asks the phone";
    EXPECT_TRUE(DeviceServices::TryShowPhoneDevices()) << "an empty slot's button opens the devices app";
    EXPECT_EQ(phone->CurrentState(), Phone::State::AnimatingIn);
    // The show has to finish first, as a hide during it is refused. The second wait brings the
    // phone back to hidden, so the timed part below starts from rest.
    Frames(60);
    phone->Hide();
    Frames(60);

    phone->ShowHome();
    EXPECT_TRUE(phone->IsShowing()) << "from the frame of the call";
    EXPECT_EQ(phone->CurrentState(), Phone::State::AnimatingIn);
    // While the phone moves, input belongs to neither side: not to the game any more and not yet
    // to the phone.
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);
    EXPECT_TRUE(phone->Camera()->enabled());
    EXPECT_NE(dynamic_cast<PhoneUI::Home::PhoneHomeScreen*>(Stack().CurrentScreen()), nullptr) << "jumped to home without a slide";
    EXPECT_TRUE(Stack().IsReady());
    // Brackets the 0.6 s: after 15 frames (0.5 s) the phone still animates, after 20 (0.67 s) it
    // shows.
    Frames(15);
    EXPECT_EQ(phone->CurrentState(), Phone::State::AnimatingIn);
    Frames(5);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing) << "input goes to the phone 0.6 s after the call";
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Phone);
    // One frame's share of a second. Forty frames later the value is exactly 1, although 41 such
    // steps would add up to more, so the influence stops at full size.
    EXPECT_FLOAT_EQ(phone->RestedInfluence(), 1.0f / 30.0f) << "the sway starts from nothing";
    Frames(40);
    EXPECT_FLOAT_EQ(phone->RestedInfluence(), 1);

    phone->Hide();
    EXPECT_FALSE(phone->IsShowing());
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);
    Frame();
    EXPECT_FLOAT_EQ(phone->RestedInfluence(), 0) << "the sway stops dead";
    // Input returns to the game only with the end of the hide, 26 frames after the call at the
    // latest; until then it stays inactive.
    Frames(25);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
    EXPECT_FALSE(phone->Camera()->enabled());
    EXPECT_EQ(Stack().CurrentScreen(), nullptr) << "the app went with the phone";
}

TEST_F(PhoneShellTest, NoSequenceOfShowHideAndBackLeavesThePhoneInputOnAHiddenPhone)
{
    // Steps: s = ShowHome, h = Hide, f = HideFast, b = the back key, digits = frames to wait.
    const std::vector<std::string> sequences = {
        "s h 60",     // a hide during the show is refused
        "s b 60",     // so is the back key
        "s 25 h s 60", // a show during the hide is refused
        "s 25 h 3 s 3 h 3 s 60",
        "s 25 b 60",  // the back key on the home screen closes the phone
        "s 25 b 2 b 2 s 60",
        "s 25 f s 5 b 60",
        "h b f 10",   // nothing to hide
        "s 25 h 30 s 60",
    };
    // The sequences share one phone, so each must leave it hidden for the next. Take "s 25 h s
    // 60": the show is over by frame 25, the hide starts, the second show is refused, and the
    // phone ends hidden with input back in the game.
    for (const std::string& sequence : sequences) {
        std::istringstream steps(sequence);
        for (std::string step; steps >> step;) {
            if (step == "s")
                phone->ShowHome();
            else if (step == "h")
                phone->Hide();
            else if (step == "f")
                phone->HideFast();
            else if (step == "b")
                PressBack();
            else
                Frames(std::stoi(step));
        }
        // No sequence may end in the middle of an animation, and input and camera must match
        // whichever resting state was reached.
        const Phone::State state = phone->CurrentState();
        ASSERT_TRUE(state == Phone::State::Hidden || state == Phone::State::Showing) << sequence;
        EXPECT_EQ(PlayerInput::CurrentState(), state == Phone::State::Showing ? PlayerInput::State::Phone : PlayerInput::State::Game)
            << sequence;
        EXPECT_EQ(phone->Camera()->enabled(), state == Phone::State::Showing) << sequence;
        // Puts away a phone that ended up showing and changes nothing for one already hidden. If
        // this reset fails the test stops, since the later sequences would start from the wrong
        // state.
        phone->Hide();
        Settle();
        ASSERT_EQ(phone->CurrentState(), Phone::State::Hidden) << sequence;
    }
}

TEST_F(PhoneShellTest, TheReturnRegionClosesOnlyAShowingPhone)
{
    // Inactive children are included because the phone is still hidden. The name check makes sure
    // that the first button found is the region around the phone and not one inside an app.
    auto* region = phone->gameObject().GetComponentsInChildren<AbstractPhoneButton>(true).front();
    ASSERT_EQ(region->gameObject().Name(), "ReturnRegion");
    phone->ShowHome();
    // Five frames are well inside the show. The 30 frames after the tap would also reveal a tap
    // that was kept and acted on later.
    Frames(5);
    region->FireClickEvent();
    Frames(30);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing) << "a tap while animating does nothing";
    region->FireClickEvent();
    EXPECT_EQ(phone->CurrentState(), Phone::State::AnimatingOut);
}

// The message box stands beside the phone: the taps that read a message, the last one too, leave the
// phone up; a tap beside it afterwards puts it away.
TEST_F(PhoneShellTest, TapsThatReadAMessageBesideThePhoneLeaveItUp)
{
    auto* region = phone->gameObject().GetComponentsInChildren<AbstractPhoneButton>(true).front();
    ASSERT_EQ(region->gameObject().Name(), "ReturnRegion");
    phone->ShowHome();
    Settle();
    // One whole tap, with the dialogue moved on between press and release. On the last line no
    // dialogue runs any more when the click arrives, so the phone has to judge the tap by what was
    // true at the press.
    auto tap = [&] {
        engine::ui::PointerEventData data;
        region->OnPointerDown(data);
        // The message reads the press: the last line ends the dialogue before the release.
        if (DialogueSystem::IsRunning())
            DialogueSystem::Continue();
        region->OnPointerUp(data);
        region->OnPointerClick(data);
        Frames(10);
    };
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/phone/home"));
    // Counted before the first tap, while the dialogue is running and has a current tree. One tap
    // is made for each node.
    const std::size_t lines = DialogueSystem::CurrentTree()->Nodes().size();
    ASSERT_GE(lines, 1u);
    for (std::size_t line = 0; line < lines; ++line) {
        tap();
        EXPECT_EQ(phone->CurrentState(), Phone::State::Showing) << "line " << line;
    }
    EXPECT_FALSE(DialogueSystem::IsRunning());
    // The same tap, now with no message at the press. The hide lasts longer than the ten frames
    // the tap waits, so it is still seen under way.
    tap();
    EXPECT_EQ(phone->CurrentState(), Phone::State::AnimatingOut) << "without a message the tap puts the phone away";
}

TEST_F(PhoneShellTest, AnAppSlidesInFromTheRightAndTheLeavingOneIsDestroyedAtTheEnd)
{
    phone->ShowHome();
    Settle();
    // A reference that turns false once the screen is destroyed, so the loop below can wait for
    // that moment.
    engine::Ref<AbstractPhoneScreen> home(Stack().CurrentScreen());
    sounds.clear();
    Stack().GoToScreen(RECORDING_APP, true);
    auto* app = dynamic_cast<RecordingPhoneScreen*>(Stack().CurrentScreen());
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->entered);
    EXPECT_TRUE(app->managerAtEnter);
    EXPECT_FALSE(app->headerBarAtEnter) << "the header bar comes on the screen's first frame";
    EXPECT_EQ(Count("phone_whoosh"), 1);
    EXPECT_FALSE(Stack().IsReady());
    EXPECT_FLOAT_EQ(app->rectTransform()->anchoredPosition().x, 720) << "the first frame shows the start";
    EXPECT_FLOAT_EQ(home->rectTransform()->anchoredPosition().x, 0);

    // The request is dropped, not saved for later: the app is still the current screen after the
    // slide.
    Stack().GoToScreen(PhoneScreen::Home, false);
    EXPECT_EQ(Stack().CurrentScreen(), app) << "a request during the slide is ignored";
    Frames(4);
    EXPECT_LT(app->rectTransform()->anchoredPosition().x, 720);
    EXPECT_GT(app->rectTransform()->anchoredPosition().x, 0);
    EXPECT_LT(home->rectTransform()->anchoredPosition().x, 0) << "the home screen leaves to the left";
    // Starts at 4 for the frames already run. The limit of 20 ends the loop if the screen is never
    // destroyed; 0.3 s is 9 frames, and 11 leaves room for two more.
    int frames = 4;
    for (; home && frames < 20; ++frames)
        Frame();
    EXPECT_FALSE(home) << "destroyed at the end of the slide";
    EXPECT_LE(frames, 11) << "0.3 s";
    EXPECT_FLOAT_EQ(app->rectTransform()->anchoredPosition().x, 0);
    EXPECT_FALSE(Stack().IsReady()) << "one frame more";
    Frame();
    EXPECT_TRUE(Stack().IsReady());
    ASSERT_NE(app->HeaderBar(), nullptr);
    EXPECT_FALSE(app->HeaderBar()->HelpButtonContainer()->activeSelf()) << "no help message, no help button";

    // Back to home: the app leaves to the right, home comes in from the left.
    app->OnBackButtonPressed();
    EXPECT_EQ(app->exits, 1);
    AbstractPhoneScreen* back = Stack().CurrentScreen();
    EXPECT_FLOAT_EQ(back->rectTransform()->anchoredPosition().x, -720);
    Frames(4);
    // The app may still be used here, four frames into a slide of about nine. After Settle it is
    // gone, so only the current screen is looked at.
    EXPECT_GT(app->rectTransform()->anchoredPosition().x, 0);
    Settle();
    EXPECT_NE(dynamic_cast<PhoneUI::Home::PhoneHomeScreen*>(Stack().CurrentScreen()), nullptr);
}

TEST_F(PhoneShellTest, AMissingTemplateIsLoggedOnceAndTheOpenAppStays)
{
    RecordingPhoneScreen& app = OpenRecordingApp();
    engine::LogCapture log;
    // A value that has no template. The lookup has to fail before the open app is told to leave;
    // otherwise its exit would have run and the stack would be left without a screen. The log
    // capture starts after the app has opened, so only this request is counted.
    Stack().GoToScreen(static_cast<PhoneScreen>(4242), true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PhoneScreenManager] PhoneScreen.4242 does not exist!"));
    EXPECT_TRUE(Stack().IsReady());
    EXPECT_EQ(Stack().CurrentScreen(), &app);
    EXPECT_EQ(app.exits, 0);
}

TEST_F(PhoneShellTest, TheOpenAppsExitRunsAsTheHideStartsAndItGoesWhenThePhoneHasHidden)
{
    RecordingPhoneScreen& app = OpenRecordingApp();
    // Needed because the plain reference may not be used once the screen is destroyed; this one
    // can still be asked.
    engine::Ref<RecordingPhoneScreen> alive(&app);
    phone->Hide();
    EXPECT_EQ(app.exits, 1);
    Frames(10);
    EXPECT_TRUE(alive) << "still drawn while the phone leaves";
    Settle();
    EXPECT_FALSE(alive);
}

// The HUD can open an app whose template is missing.
class PhoneWithoutAvatarAppTest : public PhoneShellTest {
protected:
    // The only difference from the plain fixture: the phone is built without this template, while
    // the call that opens the avatar app stays available.
    std::vector<std::string> LeftOutScreens() const override { return { "AvatarScreen.template.json" }; }
};

TEST_F(PhoneWithoutAvatarAppTest, AnEmptyDisplayStillClosesWithTheBackKey)
{
    // The phone comes up even though no screen can be opened. With no app to take the back key,
    // the phone itself has to close, or the player's input would stay with an empty display.
    phone->ShowAvatar();
    Settle();
    ASSERT_EQ(phone->CurrentState(), Phone::State::Showing);
    EXPECT_EQ(Stack().CurrentScreen(), nullptr) << "no avatar app here";
    PressBack();
    Settle();
    EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
}

TEST_F(PhoneShellTest, TabletFramingIsChosenByAModelNamingAnIpadInAnyCase)
{
    // The name may stand at the start or in the middle of the model, in upper or lower case. An
    // empty model counts as no tablet.
    EXPECT_TRUE(Phone::IsTabletModel("iPad8,1"));
    EXPECT_TRUE(Phone::IsTabletModel("APPLE IPAD PRO"));
    EXPECT_FALSE(Phone::IsTabletModel("Pixel 7"));
    EXPECT_FALSE(Phone::IsTabletModel(""));
}

} // namespace

// A small button of the swaying phone: a click lands on the button drawn under the pointer when it is
// pressed, and its release counts there, though the button has swayed and shrunk under the pointer
// since. The clicks go through the real pointer path at points all over the pencil beside the
// player's name while the phone sways on, each held for a tenth of a second, as a mouse click is.
TEST_F(PhoneShellTest, AClickOnASmallButtonOfTheSwayingPhoneCountsOnTheButtonItPressed)
{
    // Fixes the screen size, since the limits of 40 and 10 further down are in screen units.
    engine::Screen::SetSize(1280, 720);
    phone->ShowHome();
    Settle();
    Settle(); // the sway at its full size
    AbstractPhoneButton* button = nullptr;
    for (AbstractPhoneButton* candidate : phone->gameObject().GetComponentsInChildren<AbstractPhoneButton>())
        if (candidate->gameObject().Name() == "Button_EditName")
            button = candidate;
    ASSERT_NE(button, nullptr);
    // Drops the button's own handlers, so that a click only counts and does not start editing the
    // name.
    button->ClearClickEvent();
    int clicks = 0;
    button->OnClickEvent.Join(engine::Event<>::HandlerType::Bound(*button, [&clicks] { ++clicks; }));
    const engine::Camera& camera = *phone->Camera();
    // Where a share of the button's rectangle shows on the screen, as last drawn.
    auto onScreen = [&](float u, float v) {
        const auto corners = button->rectTransform()->GetWorldCorners();
        return glm::vec2(camera.WorldToScreenPoint(corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v));
    };
    const glm::vec2 size = glm::abs(onScreen(1, 1) - onScreen(0, 0));
    EXPECT_LT(std::max(size.x, size.y), 40.f) << "a small button";
    glm::vec2 low = onScreen(0.5f, 0.5f);
    glm::vec2 high = low;
    // Three rounds of nine points make 27 clicks. Each takes 11 frames, about ten seconds in all,
    // so the clicks meet the sway at different moments.
    for (int round = 0; round < 3; ++round)
        for (const float u : { 0.1f, 0.5f, 0.9f })
            for (const float v : { 0.1f, 0.5f, 0.9f }) {
                SCOPED_TRACE("round " + std::to_string(round) + ", at " + std::to_string(u) + ", " + std::to_string(v) + " of the button");
                // Taken once and used for press and release alike: the pointer stands still while
                // the button moves away under it.
                const glm::vec2 at = onScreen(u, v);
                const int before = clicks;
                keys->PointerDown(0, at);
                Frame();
                EXPECT_TRUE(button->IsHeld()) << "the press lands on the button drawn there";
                Frames(2);
                keys->PointerUp(0, at);
                Frames(8);
                EXPECT_EQ(clicks, before + 1) << "the release counts on the pressed button";
                low = glm::min(low, onScreen(0.5f, 0.5f));
                high = glm::max(high, onScreen(0.5f, 0.5f));
            }
    // Guards the test itself: on a phone that hardly moved, the clicks would land anyway and prove
    // nothing.
    EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 10.f) << "the phone swayed meanwhile";
}
