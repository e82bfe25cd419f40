/*
 * Plays the lifting rounds as a race between button presses and a clock. PlayRound runs the intro,
 * the play and the celebration in order, while OnGameUpdate counts presses and checks the time,
 * but only in the Playing state. The two meet in the press count: PlayRound sleeps until Progress
 * reaches 1. When the time runs out first, OnGameUpdate stops the routines and starts the losing
 * one, so the interrupted round doesn't reach its EndRound call.
 */
#include "screens/minigames/gym/GymLiftingGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/tween/Easing.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenButtonIcons.h"

#include <cmath>

namespace {

void ShowSprite(const engine::Ref<engine::ui::Image>& image, engine::Sprite* sprite)
{
    if (engine::ui::Image* live = image.Get())
        live->SetSprite(sprite);
}

double Now() { return engine::Time::TimeSinceStart(); }

} // namespace

// Both counts are cast before dividing, since integer division would stay 0 until the goal. In
// round 0, 10 of 25 presses give 0.4.
float GymLiftingGameScreen::Progress() const
{
    return static_cast<float>(_roundButtonPresses) / static_cast<float>(BUTTON_PRESSES_PER_ROUND[RoundIndex()]);
}

// In round 1, which allows 8.5 s, 4.25 s after the start gives 0.5.
float GymLiftingGameScreen::TimeLimit() const
{
    return std::clamp(static_cast<float>(Now() - _roundStartTime) / SECONDS_NEEDED_PER_ROUND[RoundIndex()], 0.0f, 1.0f);
}

// Sprites are stored one place after their round, leaving index 0 for the neutral weight. A list
// too short for the round gives null.
engine::Sprite* GymLiftingGameScreen::GetSprite(int round) const
{
    const std::size_t index = round >= 0 && round < ROUNDS ? static_cast<std::size_t>(round) + 1 : 0;
    return index < _weightSprites.size() ? _weightSprites[index].Get() : nullptr;
}

void GymLiftingGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    StartRoutine(GameRoutine());
}

engine::Routine GymLiftingGameScreen::GameRoutine()
{
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    if (ScreenButtonIcons* icons = _buttonIcons.Get())
        icons->SetState(ScreenButtonIcons::AnimationState::Center);
    co_await PlayRounds();
}

// The argument is unused: the helpers read CurrentRound() instead.
engine::Routine GymLiftingGameScreen::PlayRound(int)
{
    _state = State::Waiting;
    // Clears the last round's weight and bars before the intro. StartRound resets again, so the
    // seconds spent on the intro don't count against the player.
    ResetRound();
    co_await RoundIntroRoutine();
    co_await WaitForSeconds(0.5f);

    StartRound();
    co_await engine::WaitUntil { [this] { return Progress() >= 1; } };

    // Leaving Playing stops the clock check, which could otherwise turn a won round into a loss
    // during the celebration.
    _state = State::Waiting;
    co_await WaitForSeconds(0.5f);
    AudioManager::PlaySFX("game_gym_lifting_win");
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->SetVisible(true);
        creature->Animation().ReactHappy();
    }
    SetAlpha(_gamePanel, 0);
    co_await engine::WaitFrame {};
    if (CreatureManager* creature = CreatureDisplay())
        co_await creature->Animation().WaitForAnimation();
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    EndRound(true);
}

// Blinks from the previous round's weight to this one's. In round 0 the previous index is -1,
// which GetSprite maps to the neutral weight. The third flash stays on the new weight for a full
// second instead of switching back.
engine::Routine GymLiftingGameScreen::RoundIntroRoutine()
{
    SetAlpha(_introPanel, 1);
    SetAlpha(_gamePanel, 0);
    SetAlpha(_goPanel, 0);
    engine::Sprite* start = GetSprite(CurrentRound() - 1);
    engine::Sprite* end = GetSprite(CurrentRound());
    ShowSprite(_weightIntroImage, start);
    co_await WaitForSeconds(1);
    for (int flash = 0; flash < 3; ++flash) {
        ShowSprite(_weightIntroImage, end);
        AudioManager::PlaySFX("game_gym_lifting_flash");
        co_await WaitForSeconds(flash < 2 ? 0.3f : 1.0f);
        if (flash < 2) {
            ShowSprite(_weightIntroImage, start);
            co_await WaitForSeconds(0.3f);
        }
    }
    SetAlpha(_introPanel, 0);
    SetAlpha(_gamePanel, 1);
    SetAlpha(_goPanel, 0);
}

// Runs beside the play rather than before it: StartRound doesn't wait for it, so presses already
// count while the panel fades.
engine::Routine GymLiftingGameScreen::GoRoutine()
{
    AudioManager::PlaySFX("game_gym_lifting_go");
    SetAlpha(_goPanel, 1);
    co_await WaitForSeconds(0.5f);
    co_await TweenValue(1, 0, 1, Easing::Type::Linear, [this](float alpha) { SetAlpha(_goPanel, alpha); });
    SetAlpha(_goPanel, 0);
}

// Not a coroutine itself: it returns the reaction's routine, so the state changes as soon as it is
// called. The next update then returns early and can't start a second loss.
engine::Routine GymLiftingGameScreen::LoseRoutine()
{
    _state = State::Waiting;
    return LoseReactionRoutine("game_gym_lifting_lose", _gamePanel);
}

void GymLiftingGameScreen::ResetRound()
{
    UpdateWeightY(0);
    UpdateProgressBar(0);
    UpdateTimeBar(0);
    _roundButtonPresses = 0;
    _roundStartTime = Now();
    ShowSprite(_weight, GetSprite(CurrentRound()));
}

void GymLiftingGameScreen::StartRound()
{
    ResetRound();
    _state = State::Playing;
    StartRoutine(GoRoutine());
}

void GymLiftingGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    if (_state != State::Playing)
        return;
    UpdateProgressBar(Progress());
    UpdateTimeBar(TimeLimit());
    if (Device() && Device()->GetButtonDown(PlayerInput::Button::Center))
        OnButtonPressed();
    // Checked after the press, so when the last needed press and the time limit fall in the same
    // update, the round is lost: its routine is stopped before it can see the full progress.
    if (TimeLimit() >= 1) {
        StopAllRoutines();
        StartRoutine(LoseRoutine());
    }
}

// The press is counted first, so weight and sound include it. Of 25 presses, the 12th (0.48) still
// sounds low and the 13th (0.52) high.
void GymLiftingGameScreen::OnButtonPressed()
{
    _roundButtonPresses += 1;
    UpdateWeightY(Progress());
    AudioManager::PlaySFX(Progress() < 0.5f ? "game_gym_lifting_lift_low" : "game_gym_lifting_lift_high");
}

void GymLiftingGameScreen::UpdateProgressBar(float t)
{
    if (ScreenBar* bar = _barProgress.Get())
        bar->SetValue(t);
}

// Takes the elapsed share but shows what is left: 0.25 elapsed fills the bar to 0.75.
void GymLiftingGameScreen::UpdateTimeBar(float t)
{
    if (ScreenBar* bar = _barTime.Get())
        bar->SetValue(1 - t);
}

// Truncates to whole pixels: at 10 of 25 presses, 0.4 × 26 = 10.4 puts the weight at 10. The clamp
// keeps it within its range if progress passes 1.
void GymLiftingGameScreen::UpdateWeightY(float t)
{
    if (engine::ui::Image* weight = _weight.Get())
        if (auto* rect = weight->gameObject().GetComponent<engine::ui::RectTransform>()) {
            const float y = std::trunc(Easing::Ease(Easing::Type::Linear, Y_START, Y_END, std::clamp(t, 0.0f, 1.0f)));
            rect->SetAnchoredPosition({ 0, y });
        }
}

void GymLiftingGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_introPanel", _introPanel);
    visitor.Field("_gamePanel", _gamePanel);
    visitor.Field("_goPanel", _goPanel);
    visitor.Field("_barProgress", _barProgress);
    visitor.Field("_barTime", _barTime);
    visitor.Field("_weight", _weight);
    visitor.Field("_weightIntroImage", _weightIntroImage);
    visitor.Field("_buttonIcons", _buttonIcons);
    engine::VisitAssetList(visitor, "_weightSprites", _weightSprites);
}
