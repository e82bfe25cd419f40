/*
 * Polls the focused device each frame and offers the button while its creature's fail state is
 * Dead. A click looks the device up again, starts a lockout that freezes the slide, then either
 * spends a revive item or sends the player to the phone.
 */
#include "hud/buttons/UIReviverButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/audio/AudioManager.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "hud/buttons/HudSlide.h"
#include "pet/CreatureDataContainer.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceManager.h"
#include "screens/framework/ScreenManager.h"

namespace {

// Real time, so that the game's time scale does not stretch or shorten the click lockout.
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
    _slide.Create(gameObject(), { this, &UIReviverButton::OnClick });
}

void UIReviverButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Returning before Advance is what keeps the button in place during the lockout: a click at
    // 10.0 s holds it until 12.0 s. IsShowing is forced off meanwhile.
    if (UnscaledNow() < _nextAllowedClickTime) {
        IsShowing = false;
        return;
    }
    Device* device = FocusedDevice();
    IsShowing = device && device->Data() && device->Data()->CreatureRecord().FailState() == CreatureFailState::Dead;
    _slide.Advance(IsShowing);
}

void UIReviverButton::OnClick()
{
    if (!_slide.IsClickable(IsShowing))
        return;
    // Looked up afresh, since the focus or its data may have changed since the last frame.
    Device* device = FocusedDevice();
    if (!device || !device->Data())
        return;
    CreatureDataContainer& creature = device->Data()->CreatureRecord();
    if (!creature.CanItemBeUsed(ConsumableItemID::Revive))
        return;
    // Set before the item is tried, so both outcomes below are locked out; the early returns above
    // start no lockout.
    _nextAllowedClickTime = UnscaledNow() + CLICK_LOCKOUT;
    IsShowing = false;
    // The revive spent, its flag and goal and the creature brought back are one write.
    PlayerData::SaveBatch step;
    if (PlayerData::Data().TryUseItem(ConsumableItemID::Revive)) {
        AudioManager::PlaySFX("item_used_from_phone");
        // The callback holds its own Ref, so it does not lean on this method's locals when it
        // runs.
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
    _slide.Fields(visitor);
}
