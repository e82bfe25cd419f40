/*
 * Shows the current egg, lets a hatcher chosen by egg type decide when it opens, and plays the
 * hatching up to the home screen. OnFirstFrame checks the creature's data and leaves for another
 * screen if there is no valid egg or it is rotten; otherwise it connects the hatcher, which
 * OnScreenUpdate then drives. The hatch event records the species at once and starts a routine for
 * the animation. Input flags and the microphone are given back when the screen ends, wherever the
 * routine stands.
 */
#include "screens/home/HomeEggScreen.h"

#include "data/catalogues/EggDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/color/MoreColors.h"
#include "foundation/utils/StringExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/EggView.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/hatching/EggHatchers.h"
#include "pet/view/DeviceHaptics.h"
#include "screens/framework/TextMessages.h"

#include <optional>
#include <string>

namespace {

constexpr float BREAK_TIME = 2.f;
// Seconds of real time after which the wait for the creature's hatch animation ends regardless.
constexpr double HATCH_ANIMATION_LIMIT = 10;

struct CrackFeedback {
    HomeEggScreen::HatchState state;
    DeviceHaptics::Impact impact;
    const char* soundNumber;
};

// Each row ties a crack to its vibration and the ending of its sound name: Crack_2 gives a medium
// impact and plays "egg_crack_002". A state without a row here, other than Idle, is reported as
// not configured.
constexpr CrackFeedback CRACK_FEEDBACK[] = {
    { EggHatchState::Crack_1, DeviceHaptics::Impact::Light, "001" },
    { EggHatchState::Crack_2, DeviceHaptics::Impact::Medium, "002" },
    { EggHatchState::Crack_3, DeviceHaptics::Impact::Heavy, "003" },
};

std::string NotConfigured(EggHatchState state) { return "[HomeEggScreen] HatchState." + EnumName(state) + " has not been configured!"; }

} // namespace

::Device* HomeEggScreen::HatcherDevice() const
{
    // Device() caches its lookup; the hatcher only reads through it.
    return const_cast<HomeEggScreen*>(this)->Device();
}

EggView* HomeEggScreen::Egg() const { return _egg.Get(); }

void HomeEggScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (!device)
        return;
    if (CreatureManager* display = device->CreatureDisplay())
        display->SetVisible(false);

    DeviceDataContainer* data = device->Data();
    const EggDatabase* eggs = EggDatabase::Instance();
    const EggID eggID = data ? data->CreatureRecord().EggID() : EggID::None;
    // Any failed check, a missing database included, leaves _eggProperties null, so one branch
    // below handles them all.
    if (data && data->CreatureRecord().IsInitialized() && eggID != EggID::None && eggID != EggID::Unknown && eggs)
        _eggProperties = eggs->GetEgg(eggID);
    if (!_eggProperties) {
        engine::Log::Warning(StringExtensions::Colored("[HomeEggScreen]", MoreColors::Gold)
            + " Current Creature/Egg data is either not initialized, or invalid type\r\nReturning to Egg Select screen");
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Egg_Select);
        return;
    }

    _egg = engine::Ref<EggView>(EggView::InstantiateTemplate(*_eggProperties, transform()));
    if (EggView* egg = _egg.Get()) {
        egg->Setup(*device);
        egg->SetMuted(false);
    }

    // Decided before a hatcher is made, so a rotten egg can never hatch; _isDead also stops the
    // updates while the screen is changing.
    if (data->CreatureRecord().FailState() == CreatureFailState::RottenEgg) {
        _isDead = true;
        if (EggView* egg = _egg.Get())
            egg->PlayAnimation(EggView::Animation::Dead);
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Fail);
        return;
    }

    _hatcher = EggHatchers::GetHatcher(eggID);
    if (!_hatcher) {
        // The egg stays on the screen without a hatch.
        SetEnabled(false);
        return;
    }
    // Joined before Init, so a hatch reported as early as that call would still reach this screen.
    _hatcher->OnHatchEvent.Join(engine::Handler<CreatureID>::Bound(*this, [this](CreatureID species) { OnHatch(species); }));
    _hatcher->Init(this);
    if (_hatcher->IsUsingMicrophone()) {
        device->EngageMicrophone();
        // Remembered so that DisengageMicrophone() gives back only what this screen took.
        _engagedMicrophone = true;
    }
}

void HomeEggScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    // After the hatch the routine alone runs the screen, and the hatcher is not updated again.
    if (_isDead || _hatched || !_hatcher)
        return;
    _hatcher->Update();
    // The hatcher is let go only once its Update has returned.
    if (_hatched)
        _hatcher.reset();
}

void HomeEggScreen::SetHatchStateAnimation(HatchState state)
{
    std::optional<CrackFeedback> feedback;
    for (const CrackFeedback& entry : CRACK_FEEDBACK)
        if (entry.state == state)
            feedback = entry;
    // Idle is valid but has no row in the table: it plays its animation and then returns without
    // vibration or sound.
    const bool configured = state == HatchState::Idle || feedback.has_value();
    if (!configured)
        engine::Log::Error(NotConfigured(state));
    // The cast relies on the hatch states having the same numeric values as the matching egg
    // animations, so neither enum can be reordered alone. An unknown state falls back to Idle.
    if (EggView* egg = _egg.Get())
        egg->PlayAnimation(configured ? static_cast<EggView::Animation>(state) : EggView::Animation::Idle);
    if (!configured) {
        engine::Log::Error(NotConfigured(state));
        return;
    }
    if (!feedback)
        return;
    DeviceHaptics::Play(feedback->impact);
    AudioManager::PlaySFX(std::string("egg_crack_") + feedback->soundNumber);
}

// The species is written to the creature's record before any animation, so the hatch is kept even
// if the screen goes away during the routine.
void HomeEggScreen::OnHatch(CreatureID creatureID)
{
    engine::Log::Info(StringExtensions::Colored("[HomeEggScreen]", MoreColors::GreenYellow) + " Hatched!"
        + StringExtensions::Colored("\r\nCreatureID." + EnumName(creatureID), MoreColors::DimGray));
    ::Device* device = Device();
    if (DeviceDataContainer* data = device ? device->Data() : nullptr)
        data->CreatureRecord().Hatch(creatureID);
    // Only told to stop here. The object itself must outlive this call, because the event may have
    // been raised from inside its own Update.
    if (_hatcher)
        _hatcher->Destroy();
    _hatched = true;
    StartRoutine(HatchRoutine());
}

engine::Routine HomeEggScreen::HatchRoutine()
{
    AudioManager::PlaySFX("egg_break");
    if (EggView* egg = _egg.Get())
        egg->PlayAnimation(EggView::Animation::Break);
    co_await WaitForSeconds(BREAK_TIME);
    // Waits for running text messages to finish before input is taken away below.
    while (TextMessages::IsRunning())
        co_await engine::WaitFrame {};

    ::Device* device = Device();
    if (!device)
        co_return;
    _flags.DisableInput(*device);
    if (EggView* egg = _egg.Get())
        engine::Destroy(egg->gameObject());
    // Cleared along with the object, so Egg() no longer hands out the destroyed view.
    _egg.Reset();
    engine::RoutineHandle hatchAnimation;
    if (CreatureManager* display = device->CreatureDisplay()) {
        display->SetVisible(true);
        AudioManager::PlaySFX("egg_to_creature");
        display->Animation().Hatch();
        hatchAnimation = display->Animation().WaitForAnimation(CreatureAnimation::Hatch);
    }
    // A view whose state machine never enters its hatch state must not leave the device without input.
    const double giveUpAt = engine::Time::RealTimeSinceStart() + HATCH_ANIMATION_LIMIT;
    while (hatchAnimation.IsRunning() && engine::Time::RealTimeSinceStart() < giveUpAt)
        co_await engine::WaitFrame {};
    hatchAnimation.Stop();

    // Fetched again, since the pointer from before the wait may be out of date.
    device = Device();
    if (!device)
        co_return;
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
    _flags.RestoreInput();
    device->SetCanChangeDevice(true);
}

void HomeEggScreen::DisengageMicrophone()
{
    if (!_engagedMicrophone)
        return;
    // Cleared before the call, so a repeated call does not release the microphone twice.
    _engagedMicrophone = false;
    if (::Device* device = Device())
        device->DisengageMicrophone();
}

void HomeEggScreen::OnScreenExit()
{
    AbstractScreen::OnScreenExit();
    // Covers a screen left while HatchRoutine still holds the input, where its own RestoreInput is
    // never reached.
    _flags.Restore();
}

// Repeats the restore for a screen destroyed without a regular exit. The base comes last, after
// the device has been used to release the microphone.
void HomeEggScreen::OnDestroyed()
{
    _flags.Restore();
    DisengageMicrophone();
    if (_hatcher) {
        _hatcher->Destroy();
        _hatcher.reset();
    }
    AbstractScreen::OnDestroyed();
}
