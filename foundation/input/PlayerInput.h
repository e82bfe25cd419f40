#pragma once

#include "engine/core/RunLocal.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The three device buttons, the input routing state, shakes and the microphone level. Every query is
// static; one component in the scene data drives the per-frame work and registers as Instance.
// Presses from every source (device model buttons, HUD buttons, arrow keys, dialogue) move a press
// counter per button; once per frame the component turns the counters into button states.
class PlayerInput : public AbstractBehaviour {
public:
    enum class Button : int { Left = 0, Center = 1, Right = 2 };
    enum class ButtonState : int { Up = 0, OnPressed = 1, Down = 2, OnReleased = 3 };
    enum class State : int { Game = 0, Phone = 1, Inactive = 2 };

    static constexpr float SHAKE_STATE_DURATION = 0.2f;
    static constexpr int MIC_RECORD_TIME = 5;
    static constexpr int MIC_SAMPLE_WINDOW = 512;
    static constexpr float MIC_LEVEL_HOLD_TIME = 0.25f;
    static constexpr float MIC_LEVEL_RETURN_TIME = 0.5f;
    static constexpr float MIC_NOISE_THRESSHOLD = 0.45f;
    static constexpr int DEFAULT_MIC_FREQUENCY = 44100;

    // Whether the microphone update runs and what it wants: empty while it must do nothing (no device
    // manager, or the player has not been introduced to the microphone), else whether the focused
    // device listens. The device manager installs it; until then the microphone stays off.
    using MicrophoneDemand = std::function<std::optional<bool>()>;
    static void SetMicrophoneDemand(MicrophoneDemand demand);

    static PlayerInput* Instance();

    // Plays "hud_button_down" or "hud_button_up", then adds 1 (press) or takes 100 (release) from the
    // button's press counter, kept within 0..2147483647.
    static void SetButton(Button button, bool down);
    // Plays "hud_button_up" when a button is held, then zeroes every counter; states follow next update.
    // A press no device has taken yet stays takeable (a new screen opened in its frame gets it).
    static void ClearButtons();
    static void SetState(State state, std::string_view message);
    static State CurrentState() { return _shared->_currentState; }

    static ButtonState GetButtonState(Button button);
    static bool GetButton(Button button);     // OnPressed or Down
    static bool GetButtonDown(Button button); // OnPressed
    static bool GetButtonUp(Button button);   // OnReleased
    static bool GetAnyButton();
    static bool GetAnyButtonDown();
    static bool GetAnyButtonUp();
    // For the devices: whether the button went down this frame, or in the frame before when a screen
    // was replaced in that frame and no device took the press (the screen that would have read it was
    // gone, the new one reads from the next frame); a press answered here is taken.
    static bool TakeButtonDown(Button button);
    // Called when a device opens a screen: a press of this frame nobody took waits for the new screen.
    static void NoteScreenChange();
    // Notes that a device has read the button while it went down, so the press is not offered again.
    static void MarkPressTaken(Button button);

    static bool IsShaking();
    static float TimeSincePreviousShakeDetection();
    static float ShakeInfluence();

    static bool MicrophoneIsDetectingNoise() { return _shared->_microphoneLevel > MIC_NOISE_THRESSHOLD; }
    static float MicrophoneLevel() { return _shared->_microphoneLevel; }
    static float MicrophoneLevelRaw() { return _shared->_microphoneLevelRaw; }
    static bool IsMicrophoneBeingUsed() { return _shared->_isMicrophoneBeingUsed; }

    // Logs "Implement Android Mic Permissions Popup" and asks for the microphone permission, in a
    // routine of the registered component; nothing without one.
    static void ShowMicPermissionsPopup();

    // Puts the static tables back to their start values (a new run; tests).
    static void ResetStaticState();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static constexpr int BUTTON_COUNT = 3;
    static constexpr int MAX_PRESSES = 2147483647;
    // Every button, in declaration order, and the ones the "any button" queries and the clear look at.
    static constexpr std::array<Button, BUTTON_COUNT> _buttons { Button::Left, Button::Center, Button::Right };
    static constexpr std::array<Button, 3> _gameButtons { Button::Left, Button::Center, Button::Right };

    void InputUpdate();
    void ShakeUpdate();
    void MicrophoneUpdate();
    void StartRecording();
    void StopRecording();
    void UpdateMicrophoneLevel();
    void OnButtonPressMessage(Button button);
    engine::Routine MicPermissionsRoutine();

    // What every PlayerInput of the current run shares.
    struct Shared {
        PlayerInput* _instance = nullptr;
        std::array<int, BUTTON_COUNT> _currentButtonPresses {};
        // Per arrow key (Right, Left, Up, Down): whether its press went to its button.
        std::array<bool, 4> _keysPressed {};
        std::array<ButtonState, BUTTON_COUNT> _buttonStates {};
        // The frame each button last went down in, and whether a device took that press.
        std::array<std::uint64_t, BUTTON_COUNT> _pressFrames {};
        std::array<bool, BUTTON_COUNT> _pressTaken { true, true, true };
        std::uint64_t _screenChangeFrame = 0;
        State _currentState = State::Game;
        float _previousShakeDetectionTime = -3.4028235e38f;
        bool _isMicrophoneBeingUsed = false;
        // The missing microphone is an error once a run; a device that listens again only logs it.
        bool _reportedNoMicrophone = false;
        float _microphoneLevelRaw = 0;
        float _microphoneLevel = 0;
        MicrophoneDemand _microphoneDemand;
    };
    static inline engine::RunLocal<Shared> _shared;

    float _shakeDetectionAccelerometerUpdateInterval = 1.f / 60.f;
    float _shakeDetectionLowPassKernelWidthInSeconds = 1.f;
    float _shakeDetectionThreshold = 2.f;
    float _shakeDetectionLowPassFilterFactor = 0;
    glm::vec3 _shakeDetectionLowPassValue { 0, 0, 0 };
    bool _micStarted = false;
    std::vector<float> _micSamples = std::vector<float>(MIC_SAMPLE_WINDOW, 0.f);
    std::string _micDevice;
    float _micLevelSetTime = 0;
};

constexpr auto EnumEntries(PlayerInput::Button)
{
    using enum PlayerInput::Button;
    return std::to_array<EnumEntry<PlayerInput::Button>>({ { Left, "Left" }, { Center, "Center" }, { Right, "Right" } });
}

constexpr auto EnumEntries(PlayerInput::ButtonState)
{
    using enum PlayerInput::ButtonState;
    return std::to_array<EnumEntry<PlayerInput::ButtonState>>(
        { { Up, "Up" }, { OnPressed, "OnPressed" }, { Down, "Down" }, { OnReleased, "OnReleased" } });
}

constexpr auto EnumEntries(PlayerInput::State)
{
    using enum PlayerInput::State;
    return std::to_array<EnumEntry<PlayerInput::State>>({ { Game, "Game" }, { Phone, "Phone" }, { Inactive, "Inactive" } });
}
