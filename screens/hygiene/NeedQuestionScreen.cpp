/*
 * Asks the yes-or-no question and turns the answer into a screen change or a routine. Derived
 * screens supply the need, the threshold test and the two routines, while this code reads the
 * buttons only as long as their IsAsking is true. A routine therefore has to leave that state at
 * its start, or another Center press could start a second one beside it.
 */
#include "screens/hygiene/NeedQuestionScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>

void NeedQuestionScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr)
        view->SetVisible(false);
    CreatureDataContainer* creature = CreatureRecord();
    // A missing creature gives an empty bar, and a stat of 1.2 is drawn as 1.
    if (ScreenBar* bar = _bar.Get())
        bar->SetValue(creature ? std::clamp(creature->GetCreatureStat(Need()), 0.f, 1.f) : 0.f);
}

void NeedQuestionScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    if (!device || !IsAsking())
        return;
    // No on the left, Yes on the right, as on every yes-or-no screen.
    if (device->GetButtonDown(PlayerInput::Button::Left))
        _choice.Choose(false);
    // Both directions are handled before Center, so one pressed in the same frame counts for the
    // answer. With both pressed, Right comes last and Yes wins.
    if (device->GetButtonDown(PlayerInput::Button::Right))
        _choice.Choose(true);
    if (device->GetButtonDown(PlayerInput::Button::Center)) {
        Answer();
        // Ends the update so that a back press in the same frame cannot act on a question already
        // answered.
        return;
    }
    if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // From Yes, leaving takes two back presses: the first only moves the choice to No.
        if (_choice.IsYes())
            _choice.Choose(false);
        else
            Answer();
    }
}

void NeedQuestionScreen::Answer()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    if (!device || !creature)
        return;
    if (!_choice.IsYes()) {
        AudioManager::PlaySFX("ui_cancel");
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Default);
        return;
    }
    // Tests the need at the moment of the answer, not the value the bar was filled with on the
    // first frame.
    if (NeedsCare(*creature))
        StartRoutine(CareRoutine());
    else
        StartRoutine(RefuseRoutine());
}

void NeedQuestionScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_selectorPanel", _selectorPanel);
    _choice.Fields(visitor);
    visitor.Field("_barPanel", _barPanel);
    visitor.Field("_bar", _bar);
}
