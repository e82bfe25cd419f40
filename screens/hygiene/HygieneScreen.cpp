/*
 * Runs the bath behind the question inherited from the base screen. When Yes is answered, the base
 * calls NeedsCare and starts CareRoutine or RefuseRoutine. Both move _state out of Selecting, so
 * IsAsking turns false and the base ignores the buttons while they run. Care ends by going Home,
 * refusal by returning to Selecting. ReleaseCreature undoes what either routine did to the
 * device's shared creature view, and also runs on exit and on destruction.
 */
#include "screens/hygiene/HygieneScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DeviceBubbler.h"
#include "screens/framework/PanelSetters.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>

namespace {

// Times both the bubbles and the bar's fall. With the two half-second pauses the wash lasts about
// 0.5 + 1.5 + 0.5 = 2.5 seconds.
constexpr float BUBBLE_SECONDS = 1.5f;

} // namespace

void HygieneScreen::OnFirstFrame()
{
    NeedQuestionScreen::OnFirstFrame();
    SetAlpha(_mainPanel, 1);
    SetAlpha(_selectorPanel, 1);
    SetAlpha(_barPanel, 1);
    SetAlpha(_washingPanel, 0);
}

bool HygieneScreen::NeedsCare(CreatureDataContainer& creature) const
{
    return NeedReachesThreshold(creature, Need(), &CreatureProperties::FilthThresshold, CreatureProperties::FILTH_THRESSHOLD_DEFAULT);
}

engine::Routine HygieneScreen::CareRoutine()
{
    ::Device* device = Device();
    CreatureManager* view = device->CreatureDisplay();
    AudioManager::PlaySFX("ui_confirm");
    _state = State::Cleaning;
    CreatureDataContainer* creature = CreatureRecord();
    // Read before the filth is cleared below, because the bar still has to fall from the old
    // value. A stat of 1.3 would start it at 1.
    const float start = std::clamp(creature->GetCreatureStat(CreatureStat::Filth), 0.f, 1.f);
    // Saved before the scene: leaving the game during the wash keeps the creature clean.
    creature->HandleCleanfilth();
    if (ScreenBar* bar = _bar.Get())
        bar->SetValue(start);
    SetAlpha(_selectorPanel, 0);
    SetAlpha(_barPanel, 1);
    SetAlpha(_washingPanel, 1);
    if (view) {
        view->SetVisible(true);
        view->Animation().ReactHappy();
        view->IsMoodOverridden = true;
        view->MoodOverride = CreatureMood::Happy;
        _holdsCreature = true;
    }
    co_await WaitForSeconds(0.5f);

    if (DeviceBubbler* bubbler = device->Bubbler())
        bubbler->CreateBubbles(BUBBLE_SECONDS);
    co_await TweenValue(start, 0, BUBBLE_SECONDS, Easing::Type::SineInOut, [this](float value) {
        if (ScreenBar* bar = _bar.Get())
            bar->SetValue(std::clamp(value, 0.f, 1.f));
    });
    co_await WaitForSeconds(0.5f);

    // Released before the screen change: the hold flag is then down, so the later call from
    // OnScreenExit cannot hide a creature that the next screen shows.
    ReleaseCreature();
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine HygieneScreen::RefuseRoutine()
{
    _state = State::Refusing;
    AudioManager::PlaySFX("ui_unable");
    SetAlpha(_mainPanel, 0);
    CreatureManager* view = Device()->CreatureDisplay();
    if (view) {
        view->SetVisible(true);
        view->Animation().ReactSad();
        _holdsCreature = true;
    }
    co_await engine::WaitFrame {};
    if (view)
        co_await view->Animation().WaitForAnimation(CreatureAnimation::Reaction_Sad);
    SetAlpha(_mainPanel, 1);
    ReleaseCreature();
    // Set last, so the buttons count again only once the question is visible and the creature is
    // put away.
    _state = State::Selecting;
}

void HygieneScreen::ReleaseCreature()
{
    ::Device* device = Device();
    CreatureManager* view = device ? device->CreatureDisplay() : nullptr;
    // Without the hold flag the view is left alone, which makes repeated calls harmless.
    if (view && _holdsCreature) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
    }
    _holdsCreature = false;
}

void HygieneScreen::OnScreenExit()
{
    ReleaseCreature();
    NeedQuestionScreen::OnScreenExit();
}

void HygieneScreen::OnDestroyed()
{
    ReleaseCreature();
    NeedQuestionScreen::OnDestroyed();
}

void HygieneScreen::Fields(engine::FieldVisitor& visitor)
{
    NeedQuestionScreen::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_washingPanel", _washingPanel);
}
