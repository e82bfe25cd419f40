/*
 * Runs one row of the star count. Every slot starts with the disabled sprite, and the counting
 * routine then walks the slots in order, turning each to enabled or broken with a sound and a
 * pause. Visibility rests on the canvas group fetched at creation, and the screen handed to Setup
 * is needed only to reach the device for the shake.
 */
#include "screens/stars/StarsScreenStarsPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "pet/device/Device.h"
#include "screens/stars/StarsScreen.h"

void StarsScreenStarsPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    for (const auto& slot : _starImages)
        if (engine::ui::Image* image = slot.Get())
            image->SetSprite(_starDisabled.Get());
}

bool StarsScreenStarsPanel::IsVisible() const
{
    // A row without a canvas group reads as hidden, and SetIsVisible does nothing to it.
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group && group->alpha() >= 0.5f;
}

void StarsScreenStarsPanel::SetIsVisible(bool visible)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(visible ? 1.f : 0.f);
}

void StarsScreenStarsPanel::Setup(StarsScreen* screen) { _screen = engine::Ref<StarsScreen>(screen); }

engine::RoutineHandle StarsScreenStarsPanel::DoPanel(int starsEarned) { return StartRoutine(DoPanelRoutine(starsEarned)); }

engine::Routine StarsScreenStarsPanel::DoPanelRoutine(int starsEarned)
{
    // With three slots and two stars earned, slots 0 and 1 light up and slot 2 breaks. Stars
    // beyond the slot count are dropped; zero or fewer breaks the whole row.
    for (int i = 0; i < Count(); ++i) {
        engine::ui::Image* image = _starImages[static_cast<std::size_t>(i)].Get();
        if (i < starsEarned) {
            AudioManager::PlaySFX("device_star_get");
            if (StarsScreen* screen = _screen.Get())
                if (::Device* device = screen->Device())
                    device->Shake(Device::ShakeType::Light);
            if (image)
                image->SetSprite(_starEnabled.Get());
            // Raised once per earned slot, even when that slot has no image.
            Messenger::UI_CreateStar.Raise();
        } else {
            AudioManager::PlaySFX("device_star_lose");
            if (image)
                image->SetSprite(_starBroken.Get());
        }
        // The last slot waits too, so three slots take about 0.9 seconds before the routine ends.
        co_await WaitForSeconds(0.3f);
    }
}

void StarsScreenStarsPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    engine::VisitAsset(visitor, "_starEnabled", _starEnabled);
    engine::VisitAsset(visitor, "_starDisabled", _starDisabled);
    engine::VisitAsset(visitor, "_starBroken", _starBroken);
    visitor.Field("_starImages", _starImages);
}
