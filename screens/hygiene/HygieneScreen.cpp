#include "screens/hygiene/HygieneScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DeviceBubbler.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"

#include <algorithm>

namespace {

constexpr float BUBBLE_SECONDS = 1.5f;

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha)
{
    if (engine::ui::CanvasGroup* panel = group.Get())
        panel->SetAlpha(alpha);
}

} // namespace

CreatureDataContainer* HygieneScreen::Creature()
{
    ::Device* device = Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? &data->Creature() : nullptr;
}

void HygieneScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* view = device ? device->Creature() : nullptr)
        view->SetVisible(false);
    CreatureDataContainer* creature = Creature();
    if (ScreenBar* bar = _bar.Get())
        bar->SetValue(creature ? std::clamp(creature->GetCreatureStat(CreatureStat::Filth), 0.f, 1.f) : 0.f);
    SetAlpha(_mainPanel, 1);
    SetAlpha(_selectorPanel, 1);
    SetAlpha(_barPanel, 1);
    SetAlpha(_washingPanel, 0);
}

void HygieneScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    if (!device || _state != State::Selecting)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left))
        Choose(true);
    if (device->GetButtonDown(PlayerInput::Button::Right))
        Choose(false);
    if (device->GetButtonDown(PlayerInput::Button::Center)) {
        Answer();
        return;
    }
    if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        if (_selectionValue)
            Choose(false);
        else
            Answer();
    }
}

void HygieneScreen::Choose(bool yes)
{
    if (yes == _selectionValue)
        return;
    _selectionValue = yes;
    const engine::ui::RectTransform* icon = yes ? _iconYes.Get() : _iconNo.Get();
    if (ScreenCursor* cursor = _cursor.Get(); cursor && icon)
        cursor->SetPosition(glm::vec2(icon->transform().localPosition()));
    AudioManager::PlaySFX("ui_next");
}

void HygieneScreen::Answer()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = Creature();
    if (!device || !creature)
        return;
    if (!_selectionValue) {
        AudioManager::PlaySFX("ui_cancel");
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Default);
        return;
    }
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(creature->CreatureID()) : nullptr;
    const float threshold = species ? species->FilthThresshold() : CreatureProperties::FILTH_THRESSHOLD_DEFAULT;
    if (creature->GetCreatureStat(CreatureStat::Filth) >= threshold)
        StartRoutine(CleanRoutine());
    else
        StartRoutine(RefuseRoutine());
}

engine::Routine HygieneScreen::CleanRoutine()
{
    ::Device* device = Device();
    CreatureManager* view = device->Creature();
    AudioManager::PlaySFX("ui_confirm");
    _state = State::Cleaning;
    CreatureDataContainer* creature = Creature();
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

    ReleaseCreature();
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine HygieneScreen::RefuseRoutine()
{
    _state = State::Refusing;
    AudioManager::PlaySFX("ui_unable");
    SetAlpha(_mainPanel, 0);
    CreatureManager* view = Device()->Creature();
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
    _state = State::Selecting;
}

void HygieneScreen::ReleaseCreature()
{
    ::Device* device = Device();
    CreatureManager* view = device ? device->Creature() : nullptr;
    if (view && _holdsCreature) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
    }
    _holdsCreature = false;
}

void HygieneScreen::OnScreenExit()
{
    ReleaseCreature();
    AbstractScreen::OnScreenExit();
}

void HygieneScreen::OnDestroyed()
{
    ReleaseCreature();
    AbstractScreen::OnDestroyed();
}

void HygieneScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_selectorPanel", _selectorPanel);
    visitor.Field("_iconYes", _iconYes);
    visitor.Field("_iconNo", _iconNo);
    visitor.Field("_cursor", _cursor);
    visitor.Field("_barPanel", _barPanel);
    visitor.Field("_bar", _bar);
    visitor.Field("_washingPanel", _washingPanel);
}
