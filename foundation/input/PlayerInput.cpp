/*
 * Turns button presses, accelerometer readings and microphone samples into state that static
 * queries can read from anywhere. Button sources only move a press counter through SetButton; once
 * per frame OnFrame advances each button's state by at most one step, so a query sees a press
 * after the next update, not at once. The results live in _shared, while filter values and the
 * open recording belong to the component. A press also carries its frame and a taken flag, which
 * let a device that has just opened a screen still receive it one frame later.
 */
#include "foundation/input/PlayerInput.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Microphone.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/platform/PermissionRequester.h"

#include <algorithm>
#include <limits>

using engine::input::Input;
using engine::input::KeyCode;
using engine::input::Microphone;

namespace {

int Index(PlayerInput::Button button) { return static_cast<int>(button); }

// Button values double as array indexes, so this check has to pass before a value from outside is
// used on the per-button tables.
bool ValidButton(PlayerInput::Button button) { return Index(button) >= 0 && Index(button) < 3; }

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// An empty function is accepted too: MicrophoneUpdate treats it like a demand without an answer
// and does nothing.
void PlayerInput::SetMicrophoneDemand(MicrophoneDemand demand) { _shared->_microphoneDemand = std::move(demand); }

PlayerInput* PlayerInput::Instance() { return _shared->_instance; }

void PlayerInput::SetButton(Button button, bool down)
{
    AudioManager::PlaySFX(down ? "hud_button_down" : "hud_button_up");
    if (!ValidButton(button)) {
        engine::Log::Warning("[PlayerInput] Button " + EnumUtils<Button>::ToString(button) + " has not been configured");
        return;
    }
    int& presses = _shared->_currentButtonPresses[static_cast<std::size_t>(Index(button))];
    // Presses add up, but one release outweighs up to 100 of them: after three presses, 3 - 100 =
    // -97, which clamps to 0. The sum is made in long long so that adding 1 at the upper limit
    // cannot overflow an int.
    const long long next = static_cast<long long>(presses) + (down ? 1 : -100);
    presses = static_cast<int>(std::clamp<long long>(next, 0, MAX_PRESSES));
}

void PlayerInput::ClearButtons()
{
    // This looks at the button states, not the counters, so a press that no update has turned into
    // a state yet is dropped without the release sound.
    if (GetAnyButton())
        AudioManager::PlaySFX("hud_button_up");
    for (Button button : _gameButtons)
        _shared->_currentButtonPresses[static_cast<std::size_t>(Index(button))] = 0;
    // A key held through the clearing released with it.
    _shared->_keysPressed = {};
}

void PlayerInput::SetState(State state, std::string_view message)
{
    ClearButtons();
    // Input moving elsewhere (the phone, a pause) also drops a press nobody took.
    _shared->_pressTaken.fill(true);
    _shared->_screenChangeFrame = 0;
    _shared->_currentState = state;
    engine::Log::Info(
        "[InputManager] Setting CurrentState: " + EnumUtils<State>::ToString(state) + "\n\rMessage: '" + std::string(message) + "'");
}

PlayerInput::ButtonState PlayerInput::GetButtonState(Button button)
{
    // A value outside the three buttons reads as Up, so the queries built on this answer false for
    // it.
    return ValidButton(button) ? _shared->_buttonStates[static_cast<std::size_t>(Index(button))] : ButtonState::Up;
}

bool PlayerInput::GetButton(Button button)
{
    const ButtonState state = GetButtonState(button);
    return state == ButtonState::OnPressed || state == ButtonState::Down;
}

bool PlayerInput::GetButtonDown(Button button) { return GetButtonState(button) == ButtonState::OnPressed; }

bool PlayerInput::GetButtonUp(Button button) { return GetButtonState(button) == ButtonState::OnReleased; }

bool PlayerInput::GetAnyButton() { return std::any_of(_gameButtons.begin(), _gameButtons.end(), GetButton); }

bool PlayerInput::GetAnyButtonDown() { return std::any_of(_gameButtons.begin(), _gameButtons.end(), GetButtonDown); }

bool PlayerInput::GetAnyButtonUp() { return std::any_of(_gameButtons.begin(), _gameButtons.end(), GetButtonUp); }

bool PlayerInput::TakeButtonDown(Button button)
{
    if (!ValidButton(button))
        return false;
    // Example: a button goes down in frame 100, a screen opens in that frame and nobody takes the
    // press. In frame 101 the test finds 100 + 1 == 101 and a screen change in frame 100, so the
    // new screen gets it; in frame 102 the chance is gone.
    const auto i = static_cast<std::size_t>(Index(button));
    const std::uint64_t frame = engine::Time::FrameCount();
    // While the state is OnPressed the taken flag is not consulted, so several callers can get
    // true in that frame. The flag only rules out the second chance in the following frame.
    const bool now = _shared->_buttonStates[i] == ButtonState::OnPressed;
    const bool untakenFromFrameBefore
        = !_shared->_pressTaken[i] && _shared->_pressFrames[i] + 1 == frame && _shared->_screenChangeFrame == _shared->_pressFrames[i];
    if (!now && !untakenFromFrameBefore)
        return false;
    _shared->_pressTaken[i] = true;
    return true;
}

void PlayerInput::NoteScreenChange() { _shared->_screenChangeFrame = engine::Time::FrameCount(); }

void PlayerInput::MarkPressTaken(Button button)
{
    if (ValidButton(button) && GetButtonState(button) == ButtonState::OnPressed)
        _shared->_pressTaken[static_cast<std::size_t>(Index(button))] = true;
}

// Before any shake the stored time is the lowest float, which makes this difference enormous, so
// IsShaking is false and ShakeInfluence is 0.
float PlayerInput::TimeSincePreviousShakeDetection() { return Now() - _shared->_previousShakeDetectionTime; }

bool PlayerInput::IsShaking() { return TimeSincePreviousShakeDetection() < SHAKE_STATE_DURATION; }

// Fades linearly from 1 to 0 over the shake duration: 0.05 s after a shake it is 1 - 0.05 / 0.2 =
// 0.75.
float PlayerInput::ShakeInfluence() { return 1.f - std::clamp(TimeSincePreviousShakeDetection() / SHAKE_STATE_DURATION, 0.f, 1.f); }

void PlayerInput::ShowMicPermissionsPopup()
{
    if (_shared->_instance)
        _shared->_instance->StartRoutine(_shared->_instance->MicPermissionsRoutine());
}

engine::Routine PlayerInput::MicPermissionsRoutine()
{
    engine::Log::Error("Implement Android Mic Permissions Popup");
    PermissionRequester::RequestPermission(PermissionRequester::Permission::Microphone);
    co_await engine::WaitFrame {};
}

// The registered instance and the installed microphone demand are left in place.
void PlayerInput::ResetStaticState()
{
    _shared->_currentButtonPresses = {};
    _shared->_keysPressed = {};
    _shared->_buttonStates = {};
    _shared->_pressFrames = {};
    // The flags must be true here. Press frames and the screen change frame are all 0, so with
    // false TakeButtonDown would find 0 + 1 == 1 and 0 == 0 in frame 1 and report a press that
    // never happened.
    _shared->_pressTaken.fill(true);
    _shared->_screenChangeFrame = 0;
    _shared->_currentState = State::Game;
    _shared->_previousShakeDetectionTime = std::numeric_limits<float>::lowest();
    _shared->_isMicrophoneBeingUsed = false;
    _shared->_microphoneLevelRaw = 0;
    _shared->_microphoneLevel = 0;
}

void PlayerInput::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_shakeDetectionAccelerometerUpdateInterval", _shakeDetectionAccelerometerUpdateInterval);
    visitor.Field("_shakeDetectionLowPassKernelWidthInSeconds", _shakeDetectionLowPassKernelWidthInSeconds);
    visitor.Field("_shakeDetectionThreshold", _shakeDetectionThreshold);
}

void PlayerInput::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The first component to be created stays the instance; a later one does not replace it while
    // it is registered.
    if (!_shared->_instance)
        _shared->_instance = this;
    SetState(State::Game, "INIT");
    Messenger::Input_PressButton.Join(engine::Handler<PlayerInput::Button>(this, &PlayerInput::OnButtonPressMessage));
}

void PlayerInput::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    Messenger::Input_PressButton.Leave(engine::Handler<PlayerInput::Button>(this, &PlayerInput::OnButtonPressMessage));
    // The recording belongs to this component; a later one starts its own.
    if (_micStarted) {
        StopRecording();
        // With the flag back at false, a later component sees the demand for the microphone as a
        // change and opens its own recording.
        _shared->_isMicrophoneBeingUsed = false;
    }
    if (_shared->_instance == this)
        _shared->_instance = nullptr;
}

void PlayerInput::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    _shared->_previousShakeDetectionTime = std::numeric_limits<float>::lowest();
    // Squared once here so that ShakeUpdate can compare squared lengths without a root: the
    // default 2 becomes 4. From now on the field no longer holds the configured value.
    _shakeDetectionThreshold *= _shakeDetectionThreshold;
    // The defaults give (1/60) / 1, so the filter closes about 1.7% of the gap per frame. A width
    // of 0 gives 1: the filter then follows the reading completely and leaves practically no
    // difference to detect.
    _shakeDetectionLowPassFilterFactor = _shakeDetectionLowPassKernelWidthInSeconds > 0
        ? _shakeDetectionAccelerometerUpdateInterval / _shakeDetectionLowPassKernelWidthInSeconds
        : 1.f;
    // Starts the filter at the current reading. From a zero vector, the whole steady part of the
    // acceleration would count as movement in the first frames.
    _shakeDetectionLowPassValue = Input::Acceleration();
}

void PlayerInput::OnFrame()
{
    AbstractBehaviour::OnFrame();
    InputUpdate();
    ShakeUpdate();
    MicrophoneUpdate();
}

// Keys are handled before the states, so an arrow key pressed in this frame already shows as
// OnPressed in this frame.
void PlayerInput::InputUpdate()
{
    struct KeyButton {
        KeyCode key;
        Button button;
    };
    // The position in this table is also the index into _keysPressed, so both must keep the same
    // order and size.
    static constexpr std::array<KeyButton, 4> KEYS { { { KeyCode::RightArrow, Button::Right }, { KeyCode::LeftArrow, Button::Left },
        { KeyCode::UpArrow, Button::Center }, { KeyCode::DownArrow, Button::Center } } };
    // While a text message shows, its box takes the keys (as it takes the touches): they read the
    // message and press nothing on the device.
    const bool messageShows = AudioQueries::Ask(AudioQueries::IsTextMessageRunning);
    for (std::size_t k = 0; k < KEYS.size(); ++k) {
        const KeyButton& entry = KEYS[k];
        bool& pressed = _shared->_keysPressed[k];
        if (Input::GetKeyDown(entry.key) && !messageShows) {
            SetButton(entry.button, true);
            pressed = true;
        }
        // Each key releases its own press, and only that: one a message box took releases nothing,
        // and the second of two keys held on one button still clicks.
        if (Input::GetKeyUp(entry.key) && pressed) {
            pressed = false;
            SetButton(entry.button, false);
        }
    }
    for (Button button : _buttons) {
        const auto i = static_cast<std::size_t>(Index(button));
        ButtonState& state = _shared->_buttonStates[i];
        // A counter at zero walks a held button through OnReleased, which lasts one update, to Up.
        // A button already Up stays there.
        if (_shared->_currentButtonPresses[i] <= 0) {
            if (state == ButtonState::OnReleased)
                state = ButtonState::Up;
            else if (state == ButtonState::OnPressed || state == ButtonState::Down)
                state = ButtonState::OnReleased;
        } else {
            // Further presses while the button is Down change nothing. A new press during
            // OnReleased goes straight to OnPressed without passing Up.
            if (state == ButtonState::OnPressed)
                state = ButtonState::Down;
            else if (state == ButtonState::Up || state == ButtonState::OnReleased) {
                state = ButtonState::OnPressed;
                // Recorded only on the step into OnPressed, so holding the button does not renew
                // the press for TakeButtonDown.
                _shared->_pressFrames[i] = engine::Time::FrameCount();
                _shared->_pressTaken[i] = false;
            }
        }
    }
}

void PlayerInput::ShakeUpdate()
{
    const glm::vec3 acceleration = Input::Acceleration();
    // The interval and width come from fields, and an interval longer than the width would give a
    // factor above 1 and make the filter overshoot.
    const float factor = std::clamp(_shakeDetectionLowPassFilterFactor, 0.f, 1.f);
    // The filtered value follows slow changes and the difference keeps the sudden ones. With the
    // defaults, a jump from (0, -1, 0) to (0, -4, 0) moves the filter to -1.05 and leaves -2.95,
    // whose square of about 8.7 passes the limit of 4.
    _shakeDetectionLowPassValue += (acceleration - _shakeDetectionLowPassValue) * factor;
    const glm::vec3 difference = acceleration - _shakeDetectionLowPassValue;
    if (glm::dot(difference, difference) >= _shakeDetectionThreshold)
        _shared->_previousShakeDetectionTime = Now();
}

void PlayerInput::MicrophoneUpdate()
{
    const std::optional<bool> demand = _shared->_microphoneDemand ? _shared->_microphoneDemand() : std::nullopt;
    // Without an answer nothing changes: a running recording goes on and the last level stays.
    if (!demand)
        return;
    const bool used = *demand;
    if (used != _shared->_isMicrophoneBeingUsed) {
        engine::Log::Info(std::string("[PlayerInput] Mic State changed! Is mic being used? ") + TrueOrFalse(used));
        if (used)
            StartRecording();
        else
            StopRecording();
    } else if (_shared->_isMicrophoneBeingUsed) {
        UpdateMicrophoneLevel();
    }
    // Stored even if no recording could be started, so a missing device is not tried again each
    // frame. The next attempt comes after the demand has gone to false and back to true.
    _shared->_isMicrophoneBeingUsed = used;
}

void PlayerInput::StartRecording()
{
    const std::vector<std::string> devices = Microphone::Devices();
    std::string list = "[PlayerInput] MIC INPUT: Recording Devices (" + std::to_string(devices.size()) + ") \r\n";
    for (std::size_t i = 0; i < devices.size(); ++i)
        list += "[" + std::to_string(i) + "] : " + devices[i] + "\r\n";
    engine::Log::Info(list);
    // A note for whoever reads the log; the terminal shows only what needs the player's attention.
    engine::Log::Info("[PlayerInput] Note: Audio Input is currently running permanently in the background.\r\n"
                      "This may cause performance issues, so keep an eye on it!");
    if (devices.empty()) {
        const auto level = _shared->_reportedNoMicrophone ? engine::LogLevel::Info : engine::LogLevel::Error;
        engine::Log::Write(level, "[PlayerInput] No audio input device detected.\r\nMicrophone input will not work!");
        _shared->_reportedNoMicrophone = true;
        return;
    }
    _micDevice = devices.front();
    int minFrequency = 0, maxFrequency = 0;
    Microphone::GetDeviceCaps(_micDevice, minFrequency, maxFrequency);
    // A device reporting a minimum of 16000 is recorded at 16000; a minimum of 0 falls back to the
    // default.
    const int frequency = minFrequency > 0 ? minFrequency : DEFAULT_MIC_FREQUENCY;
    // A device that will not open records nothing; the level then stays at silence.
    _micStarted = Microphone::Start(_micDevice, true, MIC_RECORD_TIME, frequency);
    if (!_micStarted)
        _micDevice.clear();
}

void PlayerInput::StopRecording()
{
    // The demand can end without a recording having been opened, and then there is nothing to
    // close.
    if (!_micStarted)
        return;
    Microphone::End(_micDevice);
    _micDevice.clear();
    _shared->_microphoneLevel = 0;
    _shared->_microphoneLevelRaw = 0;
    _micStarted = false;
}

void PlayerInput::UpdateMicrophoneLevel()
{
    if (!_micStarted)
        return;
    _shared->_microphoneLevelRaw = 0;
    // Starts 513 samples behind the current position, so a window of 512 ends just short of it:
    // position 1000 gives 487 to 998. Positions below 513 give a negative start, and the frame is
    // skipped with the raw level at 0 and the smoothed level unchanged.
    const int position = Microphone::GetPosition(_micDevice) - (MIC_SAMPLE_WINDOW + 1);
    if (position < 0)
        return;
    Microphone::GetData(_micDevice, _micSamples, position);
    // The raw level is the largest squared sample, so sign does not matter: -0.8 gives 0.64. The
    // noise threshold of 0.45 therefore needs a sample of about 0.67.
    for (float sample : _micSamples)
        _shared->_microphoneLevelRaw = std::max(_shared->_microphoneLevelRaw, sample * sample);
    // The level rises at once, holds for 0.25 s after its last rise, then falls by 2 per second,
    // so a full level needs half a second to reach 0.
    if (_shared->_microphoneLevelRaw > _shared->_microphoneLevel) {
        _shared->_microphoneLevel = _shared->_microphoneLevelRaw;
        _micLevelSetTime = Now();
    } else if (Now() - _micLevelSetTime > MIC_LEVEL_HOLD_TIME) {
        _shared->_microphoneLevel = std::clamp(_shared->_microphoneLevel - engine::Time::DeltaTime() / MIC_LEVEL_RETURN_TIME, 0.f, 1.f);
    }
}

void PlayerInput::OnButtonPressMessage(Button button)
{
    ClearButtons();
    SetButton(button, true);
    // The release is delayed because a press and release before the same update would leave the
    // counter at 0, and no state would change. The lambda captures only the button, since
    // SetButton is static and needs no component.
    FrameDelayedCallback([button] { SetButton(button, false); });
}
