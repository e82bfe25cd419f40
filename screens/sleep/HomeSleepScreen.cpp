/*
 * Runs the bedtime choice, the sleeping view and the animations between them as a state machine on
 * _state. OnUpdate turns the state into visible panels, and OnScreenUpdate decides from it what
 * the buttons mean. Select and the Center button start routines that move _state to an animating
 * or refusing value, in which presses do nothing, and later on to the next resting state or
 * screen. The routines look the device, creature and display up again after their waits, since
 * these may be gone by then.
 */
#include "screens/sleep/HomeSleepScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/progression/GoalType.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/framework/Doubler.h"
#include "screens/framework/TextMessages.h"
#include "screens/sleep/SleepAnalytics.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>

void HomeSleepScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    // A creature that is already asleep opens the screen on its sleeping view instead of the
    // bedtime choice.
    if (const CreatureDataContainer* creature = CreatureRecord(); creature && creature->IsSleeping())
        _state = State::Sleeping;
}

void HomeSleepScreen::OnScreenFocused()
{
    AbstractScreen::OnScreenFocused();
    if (CreatureDataContainer* creature = CreatureRecord())
        creature->UpdateFromSleepScreen();
}

void HomeSleepScreen::OnScreenExit()
{
    _deviceFlags.Restore();
    AbstractScreen::OnScreenExit();
}

void HomeSleepScreen::OnDestroyed()
{
    // Covers a screen destroyed in the middle of GoToSleepRoutine without passing through
    // OnScreenExit.
    _deviceFlags.Restore();
    AbstractScreen::OnDestroyed();
}

void HomeSleepScreen::SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, bool shown)
{
    if (engine::ui::CanvasGroup* panel = group.Get())
        panel->SetAlpha(shown ? 1.f : 0.f);
}

void HomeSleepScreen::OnUpdate()
{
    AbstractScreen::OnUpdate();
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    if (!device || !creature)
        return;
    // Checked before the panels and in every state, so a creature that fails while asleep or
    // during an animation also leads to the fail screen.
    if (creature->HasFailed()) {
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Fail);
        return;
    }
    if (CreatureManager* view = device->CreatureDisplay())
        view->SetVisible(_state != State::Selecting);
    // Set again on each update, so the state alone decides what shows. In AnimatingToSleep, for
    // example, all three panels are at 0 and just the creature is visible.
    SetAlpha(_uiPanel, _state == State::Selecting || _state == State::Sleeping);
    SetAlpha(_selectorPanel, _state == State::Selecting);
    SetAlpha(_doublerPanel, creature->IsSleepSpeedDoubled() && _state == State::Sleeping);
    // Fatigue outside 0 to 1 is cut to the bar's range: 1.3 shows as a full bar.
    if (ScreenBar* bar = _bar.Get())
        bar->SetValue(std::clamp(creature->GetCreatureStat(CreatureStat::Fatigue), 0.f, 1.f));
}

void HomeSleepScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    if (!device)
        return;
    // The refusing and animating states fall to the default, so a press cannot start a second
    // routine over a running one.
    switch (_state) {
    case State::Sleeping:
        if (device->GetButtonDown(PlayerInput::Button::Center))
            StartRoutine(WakeUpRoutine());
        break;
    case State::Selecting:
        // No on the left, Yes on the right, as on every yes-or-no screen.
        if (device->GetButtonDown(PlayerInput::Button::Left))
            UpdateSelection(false);
        else if (device->GetButtonDown(PlayerInput::Button::Right))
            UpdateSelection(true);
        else if (device->GetButtonDown(PlayerInput::Button::Center))
            Select();
        break;
    default: break;
    }
}

void HomeSleepScreen::UpdateSelection(bool yes) { _choice.Choose(yes); }

void HomeSleepScreen::Select()
{
    CreatureDataContainer* creature = CreatureRecord();
    if (!creature)
        return;
    // No is handled before the fatigue test, so the player can go home however tired the creature
    // is.
    if (!_choice.IsYes()) {
        AudioManager::PlaySFX("ui_cancel");
        if (AbstractScreenManager* screens = Device()->Screen())
            screens->GoToScreen(Screens::Home_Default);
        return;
    }
    if (NeedReachesThreshold(
            *creature, CreatureStat::Fatigue, &CreatureProperties::SleepThresshold, CreatureProperties::SLEEP_THRESSHOLD_DEFAULT))
        StartRoutine(GoToSleepRoutine());
    else
        StartRoutine(RefuseRoutine());
}

engine::Routine HomeSleepScreen::GoToSleepRoutine()
{
    // Taken before the first wait, so the swipe is off for the whole way to bed.
    if (::Device* device = Device())
        _deviceFlags.DisableDeviceChange(*device);
    AudioManager::PlaySFX("ui_confirm");
    _state = State::AnimatingToSleep;
    if (CreatureManager* view = CreatureDisplay())
        view->Animation().Sleep();
    co_await engine::WaitFrame {};
    co_await WaitForSeconds(0.5f);
    // The sleep starts in the record half a second into the animation. Leaving the screen before
    // this point leaves the creature awake.
    if (CreatureDataContainer* creature = CreatureRecord())
        creature->StartCreatureSleep();
    co_await engine::WaitFrame {};
    if (CreatureManager* view = CreatureDisplay())
        co_await view->Animation().WaitForAnimation();
    // From here Center can wake the creature although this routine still has the messages and the
    // doubling offer ahead. That is why DoubleSpeedRoutine checks again that the creature sleeps.
    _state = State::Sleeping;
    co_await WaitForSeconds(1.f);

    TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Reminders);
    PlayerData& player = PlayerData::Data();
    // A goal value of 1 does not pass; the message needs at least 2.
    if (player.GetGoalValue(GoalType::Zofs_Put_To_Sleep) > 1)
        TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Device_First_Sleep);
    // Without this flag there is neither a doubling offer nor an analytics event.
    if (player.HasProgressFlag(ProgressFlag::First_Sleep)) {
        Doubler::Answer answer = Doubler::Ask(Doubler::Context::Sleep_Speed);
        co_await answer;
        // Stays false unless the doubling was really spent, so the event reports the outcome and
        // not just the answer. The reference handed to DoubleSpeedRoutine stays valid because this
        // routine waits for it.
        bool doubled = false;
        if (answer.Doubled())
            co_await DoubleSpeedRoutine(answer, doubled);
        if (SleepAnalytics* analytics = SleepAnalytics::Instance())
            analytics->ZofPutToBed(doubled);
    }
    // Given back once the offer is settled; when the routine is cut short, the exit and destroy
    // handlers do it.
    _deviceFlags.RestoreDeviceChange();
}

engine::Routine HomeSleepScreen::DoubleSpeedRoutine(Doubler::Answer answer, bool& doubled)
{
    co_await WaitForSeconds(1.f);
    if (::Device* device = Device())
        device->Shake(::Device::ShakeType::Light);
    // Looked up after the one-second wait, during which the creature may have been woken or
    // removed.
    CreatureDataContainer* creature = CreatureRecord();
    // The doubling's item is spent in the write that doubles the speed, and only for a creature still
    // asleep at its normal speed.
    if (creature && creature->IsSleeping() && !creature->IsSleepSpeedDoubled()) {
        PlayerData::SaveBatch step;
        doubled = answer.Spend();
        if (doubled)
            creature->DoubleSleepSpeed();
    }
    if (doubled)
        AudioManager::PlaySFX("sleep_doubleSpeed");
}

engine::Routine HomeSleepScreen::RefuseRoutine()
{
    _state = State::Refusing;
    AudioManager::PlaySFX("ui_unable");
    if (CreatureManager* view = CreatureDisplay())
        view->Animation().ReactSad();
    // Hides the panel at once; OnUpdate then keeps it hidden for as long as the state is Refusing.
    SetAlpha(_uiPanel, false);
    if (CreatureManager* view = CreatureDisplay())
        co_await view->Animation().WaitForAnimation(CreatureAnimation::Reaction_Sad);
    SetAlpha(_uiPanel, true);
    // Brings the buttons back. The choice itself is untouched, so Yes is still selected.
    _state = State::Selecting;
}

engine::Routine HomeSleepScreen::WakeUpRoutine()
{
    // Leaves Sleeping before any wait, so another Center press cannot start waking twice.
    _state = State::AnimatingToAwake;
    AudioManager::PlaySFX("sleep_end");
    if (::Device* device = Device())
        device->Shake(::Device::ShakeType::Medium);
    if (CreatureManager* view = CreatureDisplay())
        view->Animation().Wake();
    // The sleep ends in the record one frame after the waking animation was asked for, and the
    // screen changes when that animation is over.
    co_await engine::WaitFrame {};
    if (CreatureDataContainer* creature = CreatureRecord())
        creature->EndCreatureSleep();
    if (CreatureManager* view = CreatureDisplay())
        co_await view->Animation().WaitForAnimation();
    if (::Device* device = Device())
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Default);
}

// _state is not visited; OnFirstFrame works it out from whether the creature is asleep.
void HomeSleepScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_uiPanel", _uiPanel);
    visitor.Field("_selectorPanel", _selectorPanel);
    _choice.Fields(visitor);
    visitor.Field("_barPanel", _barPanel);
    visitor.Field("_bar", _bar);
    visitor.Field("_doublerPanel", _doublerPanel);
}
