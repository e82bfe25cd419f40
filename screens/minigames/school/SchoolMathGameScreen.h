#pragma once

#include "foundation/EnumUtils.h"
#include "screens/Forward.h"
#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// The school's sums: a short sum and three answers under the Left, Center and Right buttons. Five
// correct answers win a round; a wrong answer, or none before the question's time is up, costs a
// heart, and losing the last heart loses the game. Hearts carry over from round to round.
class SchoolMathGameScreen : public AbstractGameScreen {
public:
    enum class State : int { Waiting = 0, Playing = 1 };
    enum class Function : int { Multiply = 0, Add = 1, Subtract = 2 };

    static constexpr int CORRECT_ANSWERS_PER_ROUND = 5;
    static constexpr std::array<float, ROUNDS> SECONDS_NEEDED_PER_ROUND { 10.0f, 8.5f, 8.0f };

    CreatureGame GameID() const override { return CreatureGame::School_Math; }
    CreatureGameType GameType() const override { return CreatureGameType::School; }

    // "*", "+" or "-"; "?" with an error for any other value.
    static std::string GetFunctionChar(Function function);
    // The value of a sum with the usual precedence: every Multiply first, left to right, then Add and
    // Subtract left to right. `functions` holds one operator fewer than `operands`.
    static int Evaluate(std::span<const int> operands, std::span<const Function> functions);

    // The elapsed fraction of the current question's time, 0..1.
    float RoundQuestionTimeLimit() const;
    float RoundProgress() const { return static_cast<float>(_roundCorrectAnswerCount) / CORRECT_ANSWERS_PER_ROUND; }
    int CurrentLives() const { return _currentLives; }
    int RoundCorrectAnswerCount() const { return _roundCorrectAnswerCount; }
    // Which answer field (0 Left, 1 Center, 2 Right) holds the result.
    int CorrectAnswerIndex() const { return _correctAnswerIndex; }
    State CurrentState() const { return _state; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;
    void OnLateFrame() override;

private:
    engine::Routine GameRoutine();
    engine::Routine PlayRound(int round) override;
    engine::Routine RoundIntroRoutine();
    engine::Routine LoseRoutine();
    void StartRound();
    void ResetRound();
    void DoQuestionForRound(int round);
    void DoQuestion(int numCount, std::span<const Function> allowedFunctions);
    void SubmitAnswer(bool correct);
    void UpdateTimeBar(float t);
    void UpdateIcons();
    void UpdateProgressPoints();
    void SetText(int answerIndex, const std::string& text);

    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    engine::Ref<engine::ui::CanvasGroup> _introPanel;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _introIcons;
    engine::Ref<ScreenBar> _barTime;
    engine::Ref<engine::ui::Text> _equationField;
    std::vector<engine::Ref<engine::ui::Text>> _answerFields;
    engine::Ref<engine::Sprite> _heartSpriteFull;
    engine::Ref<engine::Sprite> _heartSpriteEmpty;
    std::vector<engine::Ref<engine::ui::Image>> _hearts;
    std::vector<engine::Ref<engine::ui::Image>> _progressPoints;

    int _currentLives = 0;
    int _correctAnswerIndex = 0;
    int _roundCorrectAnswerCount = 0;
    double _roundQuestionStartTime = 0;
    State _state = State::Waiting;
};

constexpr auto EnumEntries(SchoolMathGameScreen::State)
{
    using enum SchoolMathGameScreen::State;
    return std::to_array<EnumEntry<SchoolMathGameScreen::State>>({ { Waiting, "Waiting" }, { Playing, "Playing" } });
}

constexpr auto EnumEntries(SchoolMathGameScreen::Function)
{
    using enum SchoolMathGameScreen::Function;
    return std::to_array<EnumEntry<SchoolMathGameScreen::Function>>({ { Multiply, "Multiply" }, { Add, "Add" }, { Subtract, "Subtract" } });
}
