/*
 * Drives PlayerInput with a scripted keyboard, accelerometer and microphone and checks what its
 * static queries answer. Tests change buttons, keys or samples between frames, and the next
 * frame's update turns them into button states, shaking or a microphone level. Requested sounds
 * are collected by a listener on AudioManager's event. Because the input state and the microphone
 * demand are static, set-up resets them before creating the component, and tear-down removes what
 * refers to the fixture. The microphone tests extend the same fixture with a device and a demand
 * they can change.
 */
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "tests/support/RuntimeTest.h"

#include <optional>
#include <string>
#include <vector>

using engine::input::KeyCode;
using Button = PlayerInput::Button;
using ButtonState = PlayerInput::ButtonState;

namespace {

class PlayerInputTest : public RuntimeTest {
protected:
    // Not owned; it scripts the acceleration as well as the keys.
    engine::input::ScriptedInputBackend* keys = nullptr;
    engine::input::ScriptedMicrophoneBackend* microphone = nullptr;
    // Holds the keys in the order they were requested, which needs no sound group or clip to
    // exist.
    std::vector<std::string> sounds;
    engine::Handler<const std::string&> listener { [this](const std::string& key) { sounds.push_back(key); } };

    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Static state would otherwise carry held buttons from one test into the next.
        PlayerInput::ResetStaticState();
        PlayerInput::SetMicrophoneDemand({});
        keys = &engine::input::ScriptedInputBackend::Install();
        microphone = &engine::input::ScriptedMicrophoneBackend::Install();
        AudioManager::OnPlaySFXEvent.Join(listener);
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        Frame(); // first frame: the shake filter starts
        // Drops whatever start-up requested, so tests see only their own sounds.
        sounds.clear();
    }
    void TearDown() override
    {
        // The event is static and outlives the fixture, while the listener's lambda holds this, so
        // it has to leave before the fixture is destroyed.
        AudioManager::OnPlaySFXEvent.Leave(listener);
        // The demand set by the microphone tests also holds this.
        PlayerInput::SetMicrophoneDemand({});
        RuntimeTest::TearDown();
    }
};

struct ButtonCase {
    const char* name;
    // Per update: the SetButton calls before it ('+' press, '-' release, 'c' ClearButtons, 's' SetState).
    std::vector<std::string> frames;
    // One state per update. Its length sets how many updates run; updates beyond the end of frames
    // make no calls.
    std::vector<ButtonState> expected;
};

} // namespace

TEST_F(PlayerInputTest, PressCountersBecomeOneFrameEdges)
{
    using enum PlayerInput::ButtonState;
    // States are taken at the update, so "+-" within one gap cancels out and stays Up. Surplus
    // releases are not carried over either: after "--" a single "+" still gives OnPressed.
    const ButtonCase cases[] = {
        { "press, hold, release", { "+", "", "-", "" }, { OnPressed, Down, OnReleased, Up } },
        { "a press and release before one update never shows", { "+-", "" }, { Up, Up } },
        { "a one-frame press", { "+", "-", "" }, { OnPressed, OnReleased, Up } },
        { "two sources: one release ends the press", { "++", "", "-", "" }, { OnPressed, Down, OnReleased, Up } },
        { "a release never goes below zero", { "--", "+", "" }, { Up, OnPressed, Down } },
        { "clearing while held releases", { "+", "c", "" }, { OnPressed, OnReleased, Up } },
        { "a state change while held releases", { "+", "s", "" }, { OnPressed, OnReleased, Up } },
        { "pressed again on the release frame", { "+", "-", "+" }, { OnPressed, OnReleased, OnPressed } },
    };
    for (const ButtonCase& buttonCase : cases) {
        // Lets go of what the row before left held. The "below zero" row ends at Down, for
        // example: the first of the two frames gives OnReleased, the second Up. The input state is
        // not set back, so the row after the 's' row runs in Phone.
        PlayerInput::ClearButtons();
        Frames(2);
        for (std::size_t frame = 0; frame < buttonCase.expected.size(); ++frame) {
            const std::string calls = frame < buttonCase.frames.size() ? buttonCase.frames[frame] : "";
            // All calls of one string fall before the same update.
            for (char call : calls) {
                if (call == '+' || call == '-')
                    PlayerInput::SetButton(Button::Left, call == '+');
                else if (call == 'c')
                    PlayerInput::ClearButtons();
                else
                    PlayerInput::SetState(PlayerInput::State::Phone, "test");
            }
            Frame();
            EXPECT_EQ(PlayerInput::GetButtonState(Button::Left), buttonCase.expected[frame]) << buttonCase.name << ", update " << frame;
        }
    }
}

TEST_F(PlayerInputTest, EveryPressAndReleasePlaysItsSound)
{
    PlayerInput::SetButton(Button::Right, true);
    PlayerInput::SetButton(Button::Right, false);
    // No frame has passed: the sounds come from SetButton itself, so a press too short to show as
    // a state is still heard.
    EXPECT_EQ(sounds, (std::vector<std::string> { "hud_button_down", "hud_button_up" }));
    sounds.clear();
    PlayerInput::ClearButtons(); // nothing held: no sound
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PlayerInputTest, ButtonQueriesReadTheStates)
{
    PlayerInput::SetButton(Button::Center, true);
    Frame();
    EXPECT_TRUE(PlayerInput::GetButtonDown(Button::Center));
    // GetButton is true from the press frame on, while GetButtonDown is true on that frame only.
    EXPECT_TRUE(PlayerInput::GetButton(Button::Center));
    EXPECT_TRUE(PlayerInput::GetAnyButtonDown());
    EXPECT_FALSE(PlayerInput::GetButton(Button::Left));
    Frame();
    EXPECT_FALSE(PlayerInput::GetAnyButtonDown());
    EXPECT_TRUE(PlayerInput::GetAnyButton());
    PlayerInput::SetButton(Button::Center, false);
    Frame();
    EXPECT_TRUE(PlayerInput::GetButtonUp(Button::Center));
    EXPECT_TRUE(PlayerInput::GetAnyButtonUp());
    // The release frame already counts as not held.
    EXPECT_FALSE(PlayerInput::GetAnyButton());
}

TEST_F(PlayerInputTest, ArrowKeysPressTheButtons)
{
    struct Case {
        KeyCode key;
        Button button;
    };
    const Case cases[] = { { KeyCode::RightArrow, Button::Right }, { KeyCode::LeftArrow, Button::Left },
        { KeyCode::UpArrow, Button::Center }, { KeyCode::DownArrow, Button::Center } };
    for (const Case& keyCase : cases) {
        keys->KeyDown(keyCase.key);
        Frame();
        EXPECT_TRUE(PlayerInput::GetButtonDown(keyCase.button));
        // The next row presses its key on the very next frame, so for the two centre keys the
        // button goes from OnReleased straight to OnPressed, and the edge must still be seen.
        keys->KeyUp(keyCase.key);
        Frame();
        EXPECT_TRUE(PlayerInput::GetButtonUp(keyCase.button));
    }
}

// Each key's release clicks once for its own press: both of two keys held on the centre button click,
// and a press a message box took makes no release.
TEST_F(PlayerInputTest, EveryCountedKeyPressGetsItsReleaseClick)
{
    struct Step {
        const char* keys; // 'U' Up down, 'u' Up up, 'D' Down down, 'd' Down up, 'm' a message shows, 'M' it closes
        // Expected from this step alone, since the list is cleared before each step.
        std::vector<std::string> sounds;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        { "one key", { { "U", { "hud_button_down" } }, { "u", { "hud_button_up" } } } },
        { "two keys held, released in turn",
            { { "U", { "hud_button_down" } }, { "D", { "hud_button_down" } }, { "u", { "hud_button_up" } },
                { "d", { "hud_button_up" } } } },
        { "two keys held, released together",
            { { "UD", { "hud_button_down", "hud_button_down" } }, { "ud", { "hud_button_up", "hud_button_up" } } } },
        { "a press the message box took", { { "mU", {} }, { "Mu", {} } } },
        { "one press taken, one counted", { { "mU", {} }, { "MD", { "hud_button_down" } }, { "u", {} }, { "d", { "hud_button_up" } } } },
    };
    // The query reads this variable by reference, so 'm' and 'M' change its answer without setting
    // it again.
    bool messageShows = false;
    *AudioQueries::IsTextMessageRunning = [&] { return messageShows; };
    for (const auto& keyCase : cases) {
        for (std::size_t step = 0; step < keyCase.steps.size(); ++step) {
            sounds.clear();
            // All letters of a step take effect before one update, so "UD" is two presses in the
            // same frame and must click twice. In the last row Up goes down under the message and
            // is not counted, Down is counted after it closes, and so "u" is silent and "d"
            // clicks.
            for (const char* key = keyCase.steps[step].keys; *key; ++key) {
                switch (*key) {
                case 'U': keys->KeyDown(KeyCode::UpArrow); break;
                case 'u': keys->KeyUp(KeyCode::UpArrow); break;
                case 'D': keys->KeyDown(KeyCode::DownArrow); break;
                case 'd': keys->KeyUp(KeyCode::DownArrow); break;
                case 'm': messageShows = true; break;
                default: messageShows = false; break;
                }
            }
            Frame();
            EXPECT_EQ(sounds, keyCase.steps[step].sounds) << keyCase.name << ", step " << step;
        }
        // Each row lets go of every key it pressed, so a button still held here means a press was
        // counted without its release.
        EXPECT_FALSE(PlayerInput::GetButton(Button::Center)) << keyCase.name;
        // Lets the release edge pass, so the next row starts from Up.
        Frames(2);
    }
    *AudioQueries::IsTextMessageRunning = nullptr;
}

TEST_F(PlayerInputTest, SetStateLogsTheStateAndTheMessage)
{
    engine::LogCapture log;
    PlayerInput::SetState(PlayerInput::State::Inactive, "Transitioning to Background");
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);
    // Compared as a whole, including the "\n\r" in that order.
    EXPECT_TRUE(log.ContainsExactly(
        engine::LogLevel::Info, "[InputManager] Setting CurrentState: Inactive\n\rMessage: 'Transitioning to Background'"));
}

TEST_F(PlayerInputTest, AScriptedPressLastsOneUpdate)
{
    // Nobody sends a release: the press must end by itself on the second update.
    Messenger::Input_PressButton.Raise(Button::Right);
    Frame();
    EXPECT_EQ(PlayerInput::GetButtonState(Button::Right), ButtonState::OnPressed);
    Frame();
    EXPECT_EQ(PlayerInput::GetButtonState(Button::Right), ButtonState::OnReleased);
    Frame();
    EXPECT_EQ(PlayerInput::GetButtonState(Button::Right), ButtonState::Up);
}

TEST_F(PlayerInputTest, AJoltPastTheThresholdShakesForTwoTenthsOfASecond)
{
    EXPECT_FALSE(PlayerInput::IsShaking()); // no shake at start
    keys->SetAcceleration({ 1.9f, 0, -1 }); // just below a difference of 2
    Frame();
    EXPECT_FALSE(PlayerInput::IsShaking());
    keys->SetAcceleration({ 0, 0, -1 });
    // Two seconds at rest let the filter settle, so the next jolt is again measured from rest and
    // its 2.1 exceeds the threshold of 2.
    Frames(60);
    keys->SetAcceleration({ 2.1f, 0, -1 });
    Frame();
    EXPECT_TRUE(PlayerInput::IsShaking());
    keys->SetAcceleration({ 0, 0, -1 });
    Frames(5); // 0.167 s later
    EXPECT_TRUE(PlayerInput::IsShaking());
    EXPECT_GT(PlayerInput::ShakeInfluence(), 0.f);
    // The sixth frame makes 6/30 = 0.2 s, and at that point the shake is already over.
    Frame(); // 0.2 s later
    EXPECT_FALSE(PlayerInput::IsShaking());
}

namespace {

class MicrophoneInputTest : public PlayerInputTest {
protected:
    // Empty means that nobody has answered yet. The demand function returns the current value at
    // each call, so a test only assigns it and runs a frame.
    std::optional<bool> demand;
    // At 44100 samples a second this is 44100 / 30 = 1470, what a real device would deliver in one
    // frame.
    static constexpr int SAMPLES_PER_FRAME = PlayerInput::DEFAULT_MIC_FREQUENCY / 30;

    void SetUp() override
    {
        // Must run before the demand is set, because the base set-up clears it.
        PlayerInputTest::SetUp();
        microphone->SetDevices({ "Built-in Microphone" });
        PlayerInput::SetMicrophoneDemand([this] { return demand; });
    }
    void FeedFrame(float peak)
    {
        std::vector<float> samples(SAMPLES_PER_FRAME, 0.01f);
        // The window covers the last 512 of 1470 samples, indexes 958 to 1469. A peak below 958
        // would be missed.
        samples[1000] = peak; // inside the newest 512-sample window
        microphone->Feed(samples);
        Frame();
    }
};

} // namespace

TEST_F(MicrophoneInputTest, NothingHappensUntilTheDeviceManagerAsks)
{
    Frames(3);
    EXPECT_FALSE(microphone->IsOpen());
    // An answer of false must leave the microphone alone just as no answer does.
    demand = false;
    Frame();
    EXPECT_FALSE(PlayerInput::IsMicrophoneBeingUsed());
}

TEST_F(MicrophoneInputTest, APeakRaisesTheLevelHoldsItAndLetsItFall)
{
    engine::LogCapture log;
    demand = true;
    Frame();
    EXPECT_TRUE(PlayerInput::IsMicrophoneBeingUsed());
    EXPECT_TRUE(microphone->IsOpen());
    EXPECT_EQ(microphone->OpenFrequency(), 44100);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "[PlayerInput] Mic State changed! Is mic being used? True"));
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Info, "[PlayerInput] MIC INPUT: Recording Devices (1) \r\n[0] : Built-in Microphone\r\n"));

    FeedFrame(0.7f);
    // The level is the square of the peak: 0.7 * 0.7 = 0.49.
    EXPECT_NEAR(PlayerInput::MicrophoneLevel(), 0.49f, 1e-5f);
    EXPECT_TRUE(PlayerInput::MicrophoneIsDetectingNoise());
    // Seven frames are 0.233 s, still within the hold; the eighth reaches 0.267 s and the level
    // begins to fall.
    for (int frame = 0; frame < 7; ++frame) // held for 0.25 s
        FeedFrame(0);
    EXPECT_NEAR(PlayerInput::MicrophoneLevel(), 0.49f, 1e-5f);
    FeedFrame(0);
    // Falls at a rate of 1 per half second, so one frame takes off 0.0333 / 0.5 = 0.0667 and
    // leaves about 0.423.
    EXPECT_NEAR(PlayerInput::MicrophoneLevel(), 0.49f - (1.f / 30.f) / 0.5f, 1e-4f);
    // The raw level has no hold: it already shows the 0.01 background, squared.
    EXPECT_NEAR(PlayerInput::MicrophoneLevelRaw(), 0.0001f, 1e-6f);

    demand = false;
    Frame();
    EXPECT_FALSE(microphone->IsOpen());
    // Ending the demand drops the level to 0 at once, without the gradual fall.
    EXPECT_EQ(PlayerInput::MicrophoneLevel(), 0.f);
    EXPECT_FALSE(PlayerInput::IsMicrophoneBeingUsed());
}

TEST_F(MicrophoneInputTest, WithoutADeviceTheLevelStaysSilent)
{
    microphone->SetDevices({});
    engine::LogCapture log;
    demand = true;
    Frame();
    // Even a loud peak must not count when no device was found.
    FeedFrame(0.9f);
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Error, "[PlayerInput] No audio input device detected.\r\nMicrophone input will not work!"));
    // The one message the terminal shows of it: the rest is for the log file.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(PlayerInput::MicrophoneLevel(), 0.f);
    EXPECT_FALSE(PlayerInput::MicrophoneIsDetectingNoise());

    // A device that listens again finds none again: the log says so, the terminal not a second time.
    demand = false;
    // A frame without demand is needed, so that the next true is a new start and not the same one
    // continuing.
    Frame();
    demand = true;
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Info, "[PlayerInput] No audio input device detected.\r\nMicrophone input will not work!"));
}

TEST_F(PlayerInputTest, TheMicrophonePopupLogsAndAsks)
{
    engine::LogCapture log;
    PlayerInput::ShowMicPermissionsPopup();
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "Implement Android Mic Permissions Popup"));
}
