#include "hud/buttons/UIHelpButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/settings/SettingsData.h"
#include "hud/buttons/HudSlide.h"
#include "hud/buttons/UIButton.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"

namespace {

Device* FocusedDevice()
{
    DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CurrentDevice() : nullptr;
}

} // namespace

void UIHelpButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_rectTransform)
        _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!_canvasGroup)
        _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (_button)
        _button->OnClickEvent.Join({ this, &UIHelpButton::OnClick });
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, 0, Easing::Type::CubicOut);
}

void UIHelpButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    Device* device = FocusedDevice();
    IsShowing = device && device->HelpCallback.HasListeners() && SettingsData::Data().HelpEnabled();
    _showingInfluence = HudSlide::Step(_showingInfluence, IsShowing, TIME_IN, TIME_OUT);
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, _showingInfluence, IsShowing ? Easing::Type::ElasticOut : Easing::Type::CubicOut);
}

void UIHelpButton::OnClick()
{
    if (!HudSlide::IsClickable(IsShowing, _showingInfluence))
        return;
    // The screen may have closed during the click delay.
    if (Device* device = FocusedDevice(); device && device->HelpCallback.HasListeners())
        device->HelpCallback.Raise();
}

void UIHelpButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_button", _button);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
}
