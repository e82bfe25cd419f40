#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/math/MinMax.h"
#include "screens/Forward.h"
#include "screens/minigames/AbstractGameScreen.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <vector>

// The gym's stretching: one of three boxes lights up after another and the player presses the
// matching button, so that the figure stands in that pose when the prompt's time ends. Each wrong
// pose costs a heart; a wrong pose with no heart left loses the game. A round is a fixed number of
// prompts and is won once they are over.
class GymStretchingGameScreen : public AbstractGameScreen {
public:
    // A box, or the figure's pose.
    enum class State : int { Left = 0, Center = 1, Right = 2 };
    enum class GameState : int { Waiting = 0, Playing = 1 };

    // Per-round values, taken at round / 3.
    static inline const MinMax PROMPTS { 5, 15 };
    static inline const MinMax SECONDS_PER_PROMPT { 1.5f, 0.3f };
    static inline const MinMax ANIMATION_SPEED { 2, 4 };

    CreatureGame GameID() const override { return CreatureGame::Gym_Stretching; }
    CreatureGameType GameType() const override { return CreatureGameType::Gym; }

    static int PromptCount(int round) { return PROMPTS.GetIntAt(static_cast<float>(round) / ROUNDS); }
    static float PromptSeconds(int round) { return SECONDS_PER_PROMPT.GetFloatAt(static_cast<float>(round) / ROUNDS); }
    static float AnimationSpeed(int round) { return ANIMATION_SPEED.GetFloatAt(static_cast<float>(round) / ROUNDS); }
    // The pose state of the figure's animation: "go_" and the pose in lower case.
    static std::string PoseStateName(State pose);

    // The lit box.
    State CurrentState() const { return currentState; }
    // The figure's pose.
    State CurrentSelection() const { return currentSelection; }
    GameState CurrentGameState() const { return gameState; }
    int IncorrectCount() const { return incorrectCount; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;

private:
    engine::Routine GameRoutine();
    engine::Routine PlayRound(int round) override;
    engine::Routine LoseRoutine();
    engine::RoutineHandle Wait(float seconds);
    void ChangeState();
    void SetPose(State pose);
    void SetAnimator(float speed, std::string_view state);
    void Incorrect();
    void Lose();
    void SetGameVisible(bool visible);
    void SetButtonIconsVisible(bool visible);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<ScreenButtonIcons> _buttonIcons;
    engine::Ref<engine::Sprite> emptyBoxSprite;
    engine::Ref<engine::Sprite> fullBoxSprite;
    engine::Ref<engine::Sprite> heartEmptySprite;
    engine::Ref<engine::ui::Image> boxCenter;
    engine::Ref<engine::ui::Image> boxLeft;
    engine::Ref<engine::ui::Image> boxRight;
    std::vector<engine::Ref<engine::ui::Image>> hearts;

    State currentState = State::Left;
    State currentSelection = State::Center;
    GameState gameState = GameState::Waiting;
    int incorrectCount = 0;
    bool _lost = false;
};

constexpr auto EnumEntries(GymStretchingGameScreen::State)
{
    using enum GymStretchingGameScreen::State;
    return std::to_array<EnumEntry<GymStretchingGameScreen::State>>({ { Left, "Left" }, { Center, "Center" }, { Right, "Right" } });
}

constexpr auto EnumEntries(GymStretchingGameScreen::GameState)
{
    using enum GymStretchingGameScreen::GameState;
    return std::to_array<EnumEntry<GymStretchingGameScreen::GameState>>({ { Waiting, "Waiting" }, { Playing, "Playing" } });
}
