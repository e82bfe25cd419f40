#include "screens/hygiene/PoopScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"

#include <algorithm>

namespace {

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha)
{
    if (engine::ui::CanvasGroup* panel = group.Get())
        panel->SetAlpha(alpha);
}

} // namespace

CreatureDataContainer* PoopScreen::Creature()
{
    ::Device* device = Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? &data->Creature() : nullptr;
}

void PoopScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* view = device ? device->Creature() : nullptr)
        view->SetVisible(false);
    CreatureDataContainer* creature = Creature();
    if (ScreenBar* bar = _bar.Get())
        bar->SetValue(creature ? std::clamp(creature->GetCreatureStat(CreatureStat::Bladder), 0.f, 1.f) : 0.f);
}

void PoopScreen::OnScreenUpdate()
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
        if (_useToilet)
            Choose(false);
        else
            Answer();
    }
}

void PoopScreen::Choose(bool yes)
{
    if (yes == _useToilet)
        return;
    _useToilet = yes;
    const engine::ui::RectTransform* icon = yes ? _iconYes.Get() : _iconNo.Get();
    if (ScreenCursor* cursor = _cursor.Get(); cursor && icon)
        cursor->SetPosition(glm::vec2(icon->transform().localPosition()));
    AudioManager::PlaySFX("ui_next");
}

void PoopScreen::Answer()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = Creature();
    if (!device || !creature)
        return;
    if (!_useToilet) {
        AudioManager::PlaySFX("ui_cancel");
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home_Default);
        return;
    }
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(creature->CreatureID()) : nullptr;
    const float threshold = species ? species->BladderThresshold() : CreatureProperties::BLADDER_THRESSHOLD_DEFAULT;
    if (creature->GetCreatureStat(CreatureStat::Bladder) >= threshold)
        StartRoutine(PoopRoutine());
    else
        StartRoutine(RefuseRoutine());
}

engine::Routine PoopScreen::PoopRoutine()
{
    ::Device* device = Device();
    CreatureManager* view = device->Creature();
    AudioManager::PlaySFX("ui_confirm");
    _state = State::Pooping;
    _flags.DisableInput(*device);
    if (view) {
        view->SetVisible(true);
        _holdsCreature = true;
    }
    SetAlpha(_selectorPanel, 0);
    // Saved before the scene: leaving the game during it keeps the bladder empty.
    Creature()->HandleCreaturePoopHappy();
    if (view) {
        view->IsMoodOverridden = true;
        view->MoodOverride = CreatureMood::Happy;
    }
    co_await WaitForSeconds(1.f);

    if (ScreenBar* bar = _bar.Get())
        bar->TweenToValue(0);
    if (view)
        view->Animation().PoopHappy();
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

    ReleaseDevice();
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine PoopScreen::RefuseRoutine()
{
    _state = State::Refusing;
    AudioManager::PlaySFX("ui_unable");
    CreatureManager* view = Device()->Creature();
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
    _state = State::Selecting;
}

void PoopScreen::ReleaseDevice()
{
    ::Device* device = Device();
    _flags.RestoreInput();
    if (CreatureManager* view = device ? device->Creature() : nullptr; view && _holdsCreature) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
    }
    _holdsCreature = false;
}

void PoopScreen::OnScreenExit()
{
    ReleaseDevice();
    AbstractScreen::OnScreenExit();
}

void PoopScreen::OnDestroyed()
{
    ReleaseDevice();
    AbstractScreen::OnDestroyed();
}

void PoopScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_uiPanel", _uiPanel);
    visitor.Field("_selectorPanel", _selectorPanel);
    visitor.Field("_iconYes", _iconYes);
    visitor.Field("_iconNo", _iconNo);
    visitor.Field("_cursor", _cursor);
    visitor.Field("_barPanel", _barPanel);
    visitor.Field("_bar", _bar);
}
