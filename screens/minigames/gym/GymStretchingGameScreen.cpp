/*
 * Plays rounds of timed prompts in which the figure must be in the pose of the lit box when the
 * prompt's time ends. PlayRound drives the prompts and ChangeState picks the box in currentState;
 * meanwhile OnGameUpdate turns presses into currentSelection, but only while gameState is Playing.
 * PlayRound compares the two after its wait and passes a mismatch to Incorrect, which uses up a
 * heart or loses the game. The mistake count is not reset between rounds, so hearts lost early
 * stay lost.
 */
#include "screens/minigames/gym/GymStretchingGameScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/AnimatorExtensions.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/time/TimeManager.h"
#include "foundation/utils/IListExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/widgets/ScreenButtonIcons.h"

#include <array>
#include <cctype>

namespace {

// Center leaves the switch to share the final return, which also serves as the fallback for an
// unlisted value.
ScreenButtonIcons::AnimationState IconStateOf(GymStretchingGameScreen::State box)
{
    switch (box) {
    case GymStretchingGameScreen::State::Left: return ScreenButtonIcons::AnimationState::Left;
    case GymStretchingGameScreen::State::Right: return ScreenButtonIcons::AnimationState::Right;
    case GymStretchingGameScreen::State::Center: break;
    }
    return ScreenButtonIcons::AnimationState::Center;
}

} // namespace

// Builds the animator state from the enum name, so Left becomes go_left; renaming an enum entry
// would break the match with the animator. The cast to unsigned char matters because std::tolower
// is undefined for negative values other than EOF.
std::string GymStretchingGameScreen::PoseStateName(State pose)
{
    std::string name = "go_" + EnumName(pose);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void GymStretchingGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    SetGameVisible(false);
    StartRoutine(GameRoutine());
}

engine::RoutineHandle GymStretchingGameScreen::Wait(float seconds) { return TimeManager::WaitForSeconds(*this, seconds); }

engine::Routine GymStretchingGameScreen::GameRoutine()
{
    gameState = GameState::Waiting;
    SetButtonIconsVisible(false);
    SetAnimator(1, "idle_happy");
    co_await Wait(2);
    co_await PlayRounds();
}

engine::Routine GymStretchingGameScreen::PlayRound(int round)
{
    gameState = GameState::Waiting;
    const int prompts = PromptCount(round);
    const float promptSeconds = PromptSeconds(round);
    SetAnimator(1, "idle");
    co_await Wait(1);

    for (int i = 0; i < 3; ++i) {
        AudioManager::PlaySFX("game_gym_stretching_countdown_ready");
        co_await Wait(1);
    }
    AudioManager::PlaySFX("game_gym_stretching_countdown_go");
    // Sets only the round's speed, as the empty name starts no state. SetPose passes -1 and so
    // keeps this speed for the poses that follow.
    SetAnimator(AnimationSpeed(round), {});
    SetGameVisible(true);
    SetPose(State::Center);

    for (int prompt = 0; prompt < prompts; ++prompt) {
        gameState = GameState::Playing;
        ChangeState();
        if (ScreenButtonIcons* icons = _buttonIcons.Get()) {
            SetButtonIconsVisible(true);
            icons->SetState(IconStateOf(currentState));
        }
        co_await Wait(promptSeconds);
        // Only the pose held at this moment counts, so the player may correct a wrong press until
        // then. The pose carries over from the last prompt, and as the box always changes, doing
        // nothing after a correct answer is a mistake.
        if (currentSelection != currentState)
            Incorrect();
        // The losing prompt leaves the round undecided, which ends the rounds; the lose routine ends the game.
        if (_lost)
            co_return;
    }

    // The prompts are over: presses no longer move the figure, so the win animation plays whole.
    gameState = GameState::Waiting;
    SetButtonIconsVisible(false);
    SetGameVisible(false);
    SetAnimator(1, "idle");

    // Rounds before the last end at once, without a celebration. The last one delays EndRound
    // until the win animation is over, or skips that wait if there is no animator.
    if (round < ROUNDS - 1) {
        EndRound(true);
        co_return;
    }

    // The last round ends with the celebration.
    SetAnimator(1, "idle");
    co_await Wait(2);
    SetAnimator(1, "win");
    AudioManager::PlaySFX("game_gym_stretching_win");
    if (engine::Animator* animator = _animator.Get())
        co_await AnimatorExtensions::WaitForAnimationToEnd(*animator, *this, "win");
    EndRound(true);
}

engine::Routine GymStretchingGameScreen::LoseRoutine()
{
    // Lose is reached from inside PlayRound, which is still running at that point. Waiting a frame
    // lets it return through its _lost check before anything here changes the screen.
    co_await engine::WaitFrame {};
    SetButtonIconsVisible(false);
    SetGameVisible(false);
    SetAnimator(1, "idle_sad");
    co_await Wait(2);
    AudioManager::PlaySFX("game_gym_stretching_lose");
    EndGame();
}

void GymStretchingGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    if (gameState != GameState::Playing || !Device())
        return;
    // The checks are separate, so with several buttons pressed in one frame the last one checked
    // wins: Left and Center together end in Center.
    if (Device()->GetButtonDown(PlayerInput::Button::Left))
        SetPose(State::Left);
    if (Device()->GetButtonDown(PlayerInput::Button::Right))
        SetPose(State::Right);
    if (Device()->GetButtonDown(PlayerInput::Button::Center))
        SetPose(State::Center);
}

void GymStretchingGameScreen::SetPose(State pose)
{
    currentSelection = pose;
    SetAnimator(-1, PoseStateName(pose));
}

// Either half can be left out: a negative speed keeps the current speed, and an empty name keeps
// the current animation. A speed of 0 is still applied.
void GymStretchingGameScreen::SetAnimator(float speed, std::string_view state)
{
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    if (speed >= 0)
        animator->SetSpeed(speed);
    if (!state.empty())
        animator->Play(state);
}

void GymStretchingGameScreen::ChangeState()
{
    AudioManager::PlaySFX("game_gym_stretching_change");
    // Leaving out the current box makes each prompt a visible change: after Left, only Center and
    // Right can be drawn.
    std::vector<State> candidates;
    for (State box : { State::Center, State::Left, State::Right })
        if (box != currentState)
            candidates.push_back(box);
    currentState = IListExtensions::PickRandom(candidates);
    for (const auto& [box, image] :
        { std::pair { State::Left, boxLeft }, std::pair { State::Center, boxCenter }, std::pair { State::Right, boxRight } })
        if (engine::ui::Image* live = image.Get())
            live->SetSprite(box == currentState ? fullBoxSprite.Get() : emptyBoxSprite.Get());
}

void GymStretchingGameScreen::Incorrect()
{
    if (::Device* device = Device())
        device->Shake(::Device::ShakeType::Heavy);
    AudioManager::PlaySFX("game_gym_stretching_wrong");
    // The check comes before the index is used, which keeps it inside the list. With three hearts,
    // the first three mistakes empty one each and the fourth loses; with none, the first mistake
    // loses.
    if (incorrectCount >= static_cast<int>(hearts.size())) {
        Lose();
        return;
    }
    if (engine::ui::Image* heart = hearts[static_cast<std::size_t>(incorrectCount)].Get())
        heart->SetSprite(heartEmptySprite.Get());
    incorrectCount += 1;
}

void GymStretchingGameScreen::Lose()
{
    _lost = true;
    gameState = GameState::Waiting;
    // Must come before the lose routine starts, or it would stop that one too. _lost is set as
    // well because PlayRound still continues after this call and needs to know that it should
    // leave.
    StopAllRoutines();
    StartRoutine(LoseRoutine());
}

// Covers the boxes and hearts only; the button icons have their own switch, since they appear with
// the first prompt rather than with the board.
void GymStretchingGameScreen::SetGameVisible(bool visible)
{
    for (const auto* box : { &boxLeft, &boxCenter, &boxRight })
        if (engine::ui::Image* image = box->Get())
            image->SetEnabled(visible);
    for (const auto& heart : hearts)
        if (engine::ui::Image* image = heart.Get())
            image->SetEnabled(visible);
}

void GymStretchingGameScreen::SetButtonIconsVisible(bool visible)
{
    if (ScreenButtonIcons* icons = _buttonIcons.Get())
        icons->SetVisible(visible);
}

void GymStretchingGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_animator", _animator);
    visitor.Field("_buttonIcons", _buttonIcons);
    engine::VisitAsset(visitor, "emptyBoxSprite", emptyBoxSprite);
    engine::VisitAsset(visitor, "fullBoxSprite", fullBoxSprite);
    engine::VisitAsset(visitor, "heartEmptySprite", heartEmptySprite);
    visitor.Field("boxCenter", boxCenter);
    visitor.Field("boxLeft", boxLeft);
    visitor.Field("boxRight", boxRight);
    visitor.Field("hearts", hearts);
}
