#include "hud/buttons/UIReviverButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "hud/buttons/HudSlide.h"
#include "hud/buttons/UIButton.h"
#include "pet/CreatureDataContainer.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceManager.h"
#include "screens/framework/ScreenManager.h"

namespace {

float UnscaledNow() { return static_cast<float>(engine::Time::RealTimeSinceStart()); }

Device* FocusedDevice()
{
    DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CurrentDevice() : nullptr;
}

} // namespace

void UIReviverButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_rectTransform)
        _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!_canvasGroup)
        _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (_button)
        _button->OnClickEvent.Join({ this, &UIReviverButton::OnClick });
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, 0, Easing::Type::CubicOut);
}

void UIReviverButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (UnscaledNow() < _nextAllowedClickTime) {
        IsShowing = false;
        return;
    }
    Device* device = FocusedDevice();
    IsShowing = device && device->Data() && device->Data()->CreatureRecord().FailState() == CreatureFailState::Dead;
    _showingInfluence = HudSlide::Step(_showingInfluence, IsShowing, TIME_IN, TIME_OUT);
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, _showingInfluence, IsShowing ? Easing::Type::ElasticOut : Easing::Type::CubicOut);
}

void UIReviverButton::OnClick()
{
    if (!HudSlide::IsClickable(IsShowing, _showingInfluence))
        return;
    Device* device = FocusedDevice();
    if (!device || !device->Data())
        return;
    CreatureDataContainer& creature = device->Data()->CreatureRecord();
    if (!creature.CanItemBeUsed(ConsumableItemID::Revive))
        return;
    _nextAllowedClickTime = UnscaledNow() + CLICK_LOCKOUT;
    IsShowing = false;
    if (PlayerData::Data().TryUseItem(ConsumableItemID::Revive)) {
        AudioManager::PlaySFX("item_used_from_phone");
        engine::Ref<Device> focused(device);
        creature.HandleItemUse(
            [focused] {
                if (ScreenManager* screens = ScreenManager::Of(focused.Get()))
                    screens->SpawnHeart();
            },
            ConsumableItemID::Revive);
    } else if (AbstractHudPhone* phone = AbstractHudPhone::Installed()) {
        phone->ShowItemsReviver();
    }
}

void UIReviverButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_button", _button);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
}
