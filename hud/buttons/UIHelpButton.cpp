#include "hud/buttons/UIHelpButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/core/MainScene.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/settings/SettingsData.h"
#include "hud/buttons/HudSlide.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"

namespace {

Device* FocusedDevice()
{
    DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CurrentDevice() : nullptr;
}

// Play is on: not the launch or the title card before it, nor the phone or the title taking the input.
bool IsPlaying()
{
    const MainScene* scene = MainScene::Instance();
    if (scene && !scene->IsStarted)
        return false;
    return PlayerInput::CurrentState() == PlayerInput::State::Game && !AudioQueries::Ask(AudioQueries::IsTitleSceneLoaded);
}

} // namespace

void UIHelpButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _slide.Create(gameObject(), { this, &UIHelpButton::OnClick });
}

void UIHelpButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    Device* device = FocusedDevice();
    IsShowing = device && device->HelpCallback.HasListeners() && SettingsData::Data().HelpEnabled() && IsPlaying();
    _slide.Advance(IsShowing);
}

void UIHelpButton::OnClick()
{
    if (!_slide.IsClickable(IsShowing))
        return;
    // The screen may have closed during the click delay.
    if (Device* device = FocusedDevice(); device && device->HelpCallback.HasListeners())
        device->HelpCallback.Raise();
}

void UIHelpButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    _slide.Fields(visitor);
}
