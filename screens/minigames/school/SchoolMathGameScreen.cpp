/*
 * Runs a timed arithmetic quiz with three answers. GameRoutine sets the lives and plays the
 * rounds; each PlayRound shows an intro, asks the first question and waits until enough answers
 * are right. Meanwhile OnGameUpdate turns a button press or a run-out clock into SubmitAnswer,
 * which updates the counts and asks the next question. The routine and the frame updates share
 * _state, which admits answers only while playing, and _roundCorrectAnswerCount, which ends the
 * wait. Lives carry over from round to round, and running out of them replaces the round's routine
 * with the lose routine.
 */
#include "screens/minigames/school/SchoolMathGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/utils/IListExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>
#include <cmath>

namespace {

using Function = SchoolMathGameScreen::Function;

constexpr glm::vec4 BLACK { 0, 0, 0, 1 };
constexpr glm::vec4 WHITE { 1, 1, 1, 1 };
constexpr glm::vec4 LIGHT_GREY { 192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1 };

// Wrong answers are drawn again while they repeat a shown value; past this many draws the nearest
// free values are taken, so a random source that keeps answering alike cannot hang the question.
constexpr int MAX_ANSWER_DRAWS = 64;

struct RoundSetup {
    int numCount;
    std::vector<Function> allowedFunctions;
};

// Returns the number of operands and the operators a round may use, or null for a round outside
// the table. The table is static, so the pointer stays valid after the call.
const RoundSetup* SetupOf(int round)
{
    static const RoundSetup setups[] = {
        { 2, { Function::Add, Function::Subtract } },
        { 2, { Function::Add, Function::Subtract, Function::Multiply } },
        { 3, { Function::Add, Function::Subtract, Function::Multiply } },
    };
    if (round < 0 || round >= static_cast<int>(std::size(setups)))
        return nullptr;
    return &setups[round];
}

double Now() { return engine::Time::TimeSinceStart(); }

// 0..length..0 over every 2 x length.
float PingPong(float t, float length)
{
    // With length 0.5 the period is 1: t = 1.7 gives local 0.7 and a result of 0.5 - 0.2 = 0.3.
    const float period = 2 * length;
    const float local = t - std::floor(t / period) * period;
    return length - std::abs(local - length);
}

} // namespace

std::string SchoolMathGameScreen::GetFunctionChar(Function function)
{
    switch (function) {
    case Function::Multiply: return "*";
    case Function::Add: return "+";
    case Function::Subtract: return "-";
    }
    engine::Log::Error("[SchoolMathGameScreen] Function." + EnumName(function) + " has not been configured!");
    return "?";
}

// Works out the expression with multiplication before addition and subtraction. The first pass
// folds each product into its left operand, the second runs left to right: 2+3*4 becomes 2+12 and
// then 14.
int SchoolMathGameScreen::Evaluate(std::span<const int> operands, std::span<const Function> functions)
{
    // Must come first: with no operands, size() - 1 below would wrap around to a huge number.
    if (operands.empty())
        return 0;
    std::vector<int> values(operands.begin(), operands.end());
    // Surplus operators are ignored, which keeps values at least one longer than operators and
    // values[i + 1] in range in both passes.
    const std::span<const Function> used = functions.first(std::min(functions.size(), values.size() - 1));
    std::vector<Function> operators(used.begin(), used.end());
    for (std::size_t i = 0; i < operators.size();) {
        if (operators[i] == Function::Multiply) {
            // i stays put after a fold so that chains work: 2*3*4 becomes 6*4 and then 24.
            values[i] *= values[i + 1];
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    int result = values[0];
    for (std::size_t i = 0; i < operators.size(); ++i)
        result = operators[i] == Function::Subtract ? result - values[i + 1] : result + values[i + 1];
    return result;
}

// The share of the question's time already used, not the limit itself: 0 when asked, 1 when the
// time is up.
float SchoolMathGameScreen::RoundQuestionTimeLimit() const
{
    const float seconds = SECONDS_NEEDED_PER_ROUND[static_cast<std::size_t>(std::clamp(CurrentRound(), 0, ROUNDS - 1))];
    return std::clamp(static_cast<float>(Now() - _roundQuestionStartTime) / seconds, 0.0f, 1.0f);
}

void SchoolMathGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    StartRoutine(GameRoutine());
}

engine::Routine SchoolMathGameScreen::GameRoutine()
{
    // One less than the hearts, because heart i is drawn full while _currentLives >= i and the
    // game is lost below 0. Three hearts start at 2, so the third wrong answer loses. Set before
    // the rounds start, since ResetRound draws the hearts from it.
    _currentLives = static_cast<int>(_hearts.size()) - 1;
    co_await PlayRounds();
}

engine::Routine SchoolMathGameScreen::PlayRound(int)
{
    _state = State::Waiting;
    // Blanks the last round's equation and answers and zeroes the count; StartRound resets once
    // more after the intro.
    ResetRound();
    co_await RoundIntroRoutine();
    co_await WaitForSeconds(0.5f);

    StartRound();
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->IsMoodOverridden = true;
        creature->MoodOverride = CreatureMood::Happy;
    }
    co_await engine::WaitUntil { [this] { return _roundCorrectAnswerCount >= CORRECT_ANSWERS_PER_ROUND; } };

    _state = State::Waiting;
    co_await WinReactionRoutine("game_school_math_win", _gamePanel);
}

engine::Routine SchoolMathGameScreen::RoundIntroRoutine()
{
    SetAlpha(_introPanel, 1);
    SetAlpha(_gamePanel, 0);
    // Shows just the icon whose index equals the current round.
    for (std::size_t i = 0; i < _introIcons.size(); ++i)
        SetAlpha(_introIcons[i], static_cast<int>(i) == CurrentRound() ? 1.0f : 0.0f);
    AudioManager::PlaySFX("game_school_math_intro");
    co_await WaitForSeconds(2);
    SetAlpha(_introPanel, 0);
    SetAlpha(_gamePanel, 1);
}

// A plain function that hands on another routine, not a coroutine itself, so _state changes the
// moment it is called and no further answer is taken in that frame.
engine::Routine SchoolMathGameScreen::LoseRoutine()
{
    _state = State::Waiting;
    return LoseReactionRoutine("game_school_math_lose", _gamePanel);
}

void SchoolMathGameScreen::StartRound()
{
    ResetRound();
    _state = State::Playing;
    DoQuestionForRound(CurrentRound());
}

void SchoolMathGameScreen::ResetRound()
{
    _roundCorrectAnswerCount = 0;
    _roundQuestionStartTime = Now();
    if (engine::ui::Text* equation = _equationField.Get())
        equation->SetText("");
    for (int i = 0; i < static_cast<int>(_answerFields.size()); ++i)
        SetText(i, "");
    UpdateIcons();
}

void SchoolMathGameScreen::DoQuestionForRound(int round)
{
    if (const RoundSetup* setup = SetupOf(round))
        DoQuestion(setup->numCount, setup->allowedFunctions);
    else
        engine::Log::Error("[SchoolMathGameScreen] Round [" + std::to_string(round) + "] has not been configured!", this);
    UpdateIcons();
}

// Builds a random equation, shows it and fills the three answers with the result and two different
// wrong values. It also restarts the question's clock.
void SchoolMathGameScreen::DoQuestion(int numCount, std::span<const Function> allowedFunctions)
{
    engine::Random& random = engine::Services::Rng();
    _roundQuestionStartTime = Now();

    // The operators are drawn first because the range of each number depends on the operator after
    // it.
    std::vector<Function> functions;
    for (int i = 0; i < numCount - 1; ++i)
        functions.push_back(IListExtensions::PickRandom(allowedFunctions));
    std::vector<int> operands;
    for (int i = 0; i < numCount; ++i) {
        // A number directly before a * is drawn with 5 instead of 9 as its upper argument, which
        // holds products down. Operands are not put in order, so a result can be negative: 2-7
        // gives -5.
        const bool beforeMultiply = i < static_cast<int>(functions.size()) && functions[static_cast<std::size_t>(i)] == Function::Multiply;
        operands.push_back(random.Range(1, beforeMultiply ? 5 : 9));
    }

    std::string equation;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        equation += std::to_string(operands[i]);
        if (i < functions.size())
            equation += GetFunctionChar(functions[i]);
    }
    if (engine::ui::Text* field = _equationField.Get())
        field->SetText(equation);

    const int result = Evaluate(operands, functions);
    _correctAnswerIndex = random.Range(0, 3);
    // Starts with the result, so no wrong answer can equal the right one, wherever that stands.
    std::vector<int> used { result };
    for (int i = 0; i < 3; ++i) {
        if (i == _correctAnswerIndex) {
            SetText(i, std::to_string(result));
            continue;
        }
        // Starting from the taken result makes the loop draw at least once.
        int value = result;
        for (int draws = 0; std::ranges::find(used, value) != used.end() && draws < MAX_ANSWER_DRAWS; ++draws) {
            const int a = random.Range(1, 9);
            const int b = random.Range(1, 9);
            value = result + random.Range(-a, b);
        }
        // Tries the offsets +1, -1, +2, -2 and so on. With result 7 and 8 already shown, step 1
        // gives 8, which is taken, and step 2 gives 6. The list is short, so a free value turns up
        // within a few steps.
        for (int step = 1; std::ranges::find(used, value) != used.end(); ++step)
            value = result + (step % 2 ? (step + 1) / 2 : -(step / 2));
        SetText(i, std::to_string(value));
        used.push_back(value);
    }
}

void SchoolMathGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    if (_state != State::Playing)
        return;
    UpdateTimeBar(RoundQuestionTimeLimit());
    // The order matches the answer indices 0, 1 and 2, so it decides which button picks which
    // answer field.
    const PlayerInput::Button buttons[] = { PlayerInput::Button::Left, PlayerInput::Button::Center, PlayerInput::Button::Right };
    for (int i = 0; i < 3; ++i)
        if (_state == State::Playing && Device() && Device()->GetButtonDown(buttons[i]))
            SubmitAnswer(_correctAnswerIndex == i);
    // Running out of time counts as a wrong answer. A question answered just above has restarted
    // the clock, so it is not charged twice.
    if (_state == State::Playing && RoundQuestionTimeLimit() >= 1)
        SubmitAnswer(false);
}

void SchoolMathGameScreen::SubmitAnswer(bool correct)
{
    if (correct) {
        AudioManager::PlaySFX("game_school_math_correct");
        _roundCorrectAnswerCount += 1;
        DoQuestionForRound(CurrentRound());
        return;
    }
    AudioManager::PlaySFX("game_school_math_incorrect");
    // Taken off before the next question is set up, because that call also redraws the hearts; the
    // last heart is thus empty when the lose routine starts.
    _currentLives -= 1;
    DoQuestionForRound(CurrentRound());
    if (_currentLives < 0) {
        // Ends the round's wait for right answers; done after StartRoutine it would stop the lose
        // routine too.
        StopAllRoutines();
        StartRoutine(LoseRoutine());
    }
}

// Takes the used share and shows the rest: t = 0.25 sets the bar to 0.75.
void SchoolMathGameScreen::UpdateTimeBar(float t)
{
    if (ScreenBar* bar = _barTime.Get())
        bar->SetValue(1 - t);
}

void SchoolMathGameScreen::UpdateIcons()
{
    for (std::size_t i = 0; i < _hearts.size(); ++i)
        if (engine::ui::Image* heart = _hearts[i].Get())
            heart->SetSprite(_currentLives >= static_cast<int>(i) ? _heartSpriteFull.Get() : _heartSpriteEmpty.Get());
}

void SchoolMathGameScreen::OnLateFrame()
{
    AbstractGameScreen::OnLateFrame();
    UpdateProgressPoints();
}

// With two right answers, points 0 and 1 are black, point 2 blinks as the one being played for,
// and the later ones are grey.
void SchoolMathGameScreen::UpdateProgressPoints()
{
    // The wave runs 0..0.5..0 each second, so the test holds from 0.25 to 0.75 of it: half a
    // second white, half a second black.
    const bool blinkWhite = PingPong(static_cast<float>(Now()), 0.5f) * 2 > 0.5f;
    for (std::size_t i = 0; i < _progressPoints.size(); ++i) {
        engine::ui::Image* point = _progressPoints[i].Get();
        if (!point)
            continue;
        const int index = static_cast<int>(i);
        if (index < _roundCorrectAnswerCount)
            point->SetColor(BLACK);
        else if (index > _roundCorrectAnswerCount)
            point->SetColor(LIGHT_GREY);
        else
            point->SetColor(blinkWhite ? WHITE : BLACK);
    }
}

void SchoolMathGameScreen::SetText(int answerIndex, const std::string& text)
{
    // DoQuestion writes three answers whatever the number of fields, so an index without a field
    // is ignored.
    if (answerIndex < 0 || answerIndex >= static_cast<int>(_answerFields.size()))
        return;
    if (engine::ui::Text* field = _answerFields[static_cast<std::size_t>(answerIndex)].Get())
        field->SetText(text);
}

void SchoolMathGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_gamePanel", _gamePanel);
    visitor.Field("_introPanel", _introPanel);
    visitor.Field("_introIcons", _introIcons);
    visitor.Field("_barTime", _barTime);
    visitor.Field("_equationField", _equationField);
    visitor.Field("_answerFields", _answerFields);
    engine::VisitAsset(visitor, "_heartSpriteFull", _heartSpriteFull);
    engine::VisitAsset(visitor, "_heartSpriteEmpty", _heartSpriteEmpty);
    visitor.Field("_hearts", _hearts);
    visitor.Field("_progressPoints", _progressPoints);
}
