/*
 * Holds what one slot needs between setup, clicks and frames: the skin it stands for, its index,
 * the callback it was given and whether it is chosen. Clicks arrive through the pointer handler
 * interface, and the class overrides the frame and destroy hooks of its base. IsSelected is a
 * plain public field, so writing it does nothing by itself beyond changing the value.
 */
#pragma once

#include "data/catalogues/DeviceProperties.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"

#include <functional>

namespace PhoneUI::Devices {

// One skin slot of the devices app: the skin's thumbnail, translucent and locked while the skin is
// not the player's, growing while it is the chosen slot.
class PhoneDevicesScreenSkinSelectorButton : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float SELECT_TIME = 0.2f;
    static constexpr float UNSELECTED_SCALE = 0.7f;

    bool IsSelected = false;

    void Setup(const DeviceProperties::SkinProperties& skin, int index, std::function<void(int)> onClick, bool selected);
    void UpdateSelected();
    void SetLocked();
    void OnPurchaseSuccess();

    engine::Sprite* IconSprite() const;
    const DeviceProperties::SkinProperties* Skin() const { return _skin; }
    bool LockShown() const;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::RectTransform> _contentPanel;
    engine::Ref<engine::GameObject> _lockIcon;
    float _selectedValue = 0;
    int _index = 0;
    // Borrowed, not owned, and null by default. Skin() hands it out as it stands, so a caller must
    // be ready for null.
    const DeviceProperties::SkinProperties* _skin = nullptr;
    std::function<void(int)> _onClickCallback;
    bool _listening = false;
};

} // namespace PhoneUI::Devices
