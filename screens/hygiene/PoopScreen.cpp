/*
 * Plays the toilet scene behind the question inherited from the base screen. The base's Answer
 * starts one of two routines, and each moves _state out of Selecting to stop further answers.
 * CareRoutine holds the device's input, saves the emptied bladder, then plays the bar, the
 * animations and the device effect before going Home. RefuseRoutine hides the interface for the
 * sad reaction and brings the question back. Both finish through ReleaseDevice, which also runs on
 * exit and on destruction.
 */
#include "screens/hygiene/PoopScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "screens/framework/PanelSetters.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>

bool PoopScreen::NeedsCare(CreatureDataContainer& creature) const
{
    return NeedReachesThreshold(creature, Need(), &CreatureProperties::BladderThresshold, CreatureProperties::BLADDER_THRESSHOLD_DEFAULT);
}

engine::Routine PoopScreen::CareRoutine()
{
    ::Device* device = Device();
    CreatureManager* view = device->CreatureDisplay();
    AudioManager::PlaySFX("ui_confirm");
    _state = State::Pooping;
    // The hold lives in a member and not in the routine, so ReleaseDevice can still undo it when
    // the routine is stopped at one of its waits.
    _flags.DisableInput(*device);
    if (view) {
        view->SetVisible(true);
        _holdsCreature = true;
    }
    SetAlpha(_selectorPanel, 0);
    // Saved before the scene: leaving the game during it keeps the bladder empty.
    CreatureRecord()->HandleCreaturePoopHappy();
    if (view) {
        view->IsMoodOverridden = true;
        view->MoodOverride = CreatureMood::Happy;
    }
    co_await WaitForSeconds(1.f);

    // The bar was filled on the first frame and the save did not touch it, so it still has the old
    // value to fall from.
    if (ScreenBar* bar = _bar.Get())
        bar->TweenToValue(0);
    if (view)
        view->Animation().PoopHappy();
    // Does not depend on the view: the device gets its poop even when no creature display exists.
    if (DevicePooper* pooper = device->Pooper())
        pooper->PoopBig();
    if (view)
        co_await view->Animation().WaitForAnimation(CreatureAnimation::Poop_Happy);

    co_await WaitForSeconds(0.5f);
    if (view)
        view->Animation().ReactHappy();
    co_await engine::WaitFrame {};
    if (view)
        co_await view->Animation().WaitForAnimation();
    co_await WaitForSeconds(0.5f);

    // Comes before the screen change, so input is back and the creature is let go by the time the
    // next screen takes over.
    ReleaseDevice();
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine PoopScreen::RefuseRoutine()
{
    _state = State::Refusing;
    AudioManager::PlaySFX("ui_unable");
    CreatureManager* view = Device()->CreatureDisplay();
    if (view) {
        view->SetVisible(true);
        view->Animation().ReactSad();
        _holdsCreature = true;
    }
    SetAlpha(_uiPanel, 0);
    if (view)
        co_await view->Animation().WaitForAnimation(CreatureAnimation::Reaction_Sad);
    SetAlpha(_uiPanel, 1);
    ReleaseDevice();
    // Reopens the question only after the panel is back and the creature is hidden.
    _state = State::Selecting;
}

void PoopScreen::ReleaseDevice()
{
    ::Device* device = Device();
    // Stands outside the check below because input is held even without a creature display. A
    // refusal also gets here without having switched input off, so the guard has to accept a call
    // with nothing held.
    _flags.RestoreInput();
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr; view && _holdsCreature) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
    }
    _holdsCreature = false;
}

void PoopScreen::OnScreenExit()
{
    ReleaseDevice();
    NeedQuestionScreen::OnScreenExit();
}

void PoopScreen::OnDestroyed()
{
    ReleaseDevice();
    NeedQuestionScreen::OnDestroyed();
}

void PoopScreen::Fields(engine::FieldVisitor& visitor)
{
    NeedQuestionScreen::Fields(visitor);
    visitor.Field("_uiPanel", _uiPanel);
}
