#pragma once

#include "phone/shop/PhonePurchaseFlash.h"
#include "phone/shop/PhonePurchaseState.h"
#include "phone/shop/PhonePurchaseStatePanels.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "data/catalogues/DeviceProperties.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"

namespace PhoneUI::Devices {

class PhoneDevicesScreenDeviceSelector;

// The shop and wardrobe of the focused device slot: device tabs, the chosen device's skin slots, and
// the chosen skin's picture, names, price and action (worn, put on, locked until a level, buy, not for
// sale). Putting a skin on an empty slot gives that slot its device.
class PhoneDevicesScreen : public AbstractPhoneScreen {
public:
    static constexpr float TURN_DEGREES = 30;
    static constexpr float START_SCALE = 0.4f;

    const DeviceProperties::SkinProperties* CurrentSkin() const;
    PhonePurchaseState State() const { return _state; }
    int RotationDirection() const { return _flash.Direction(); }

    void UpdateContent();
    void OnBuyClicked();
    void OnSelectClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // The device's and the skin's names on the labels.
    void ShowNames(const DeviceProperties::SkinProperties& skin);

    engine::Ref<PhoneDevicesScreenDeviceSelector> _deviceSelector;
    engine::Ref<PhoneDevicesScreenSkinSelector> _skinSelector;
    engine::Ref<Localizer> _deviceNameLocalizer, _skinNameLocalizer, _levelRequirementLocalizer;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::RectTransform> _deviceImageContainer;
    engine::Ref<engine::ui::Image> _deviceImage;
    engine::Ref<AbstractPhoneButton> _buyButton, _selectButton;
    engine::Ref<engine::GameObject> _buyTextPanel, _selectTextPanel, _alreadySelectedButtonPanel, _alreadySelectedTextPanel,
        _unableToBuyButtonPanel, _unableToBuyTextPanel, _lockedUntilLevelTextPanel;

    // The wobble of the picture: it turns from ±30° and grows from 0.4, the other way each change.
    PhonePurchaseFlash _flash { { TURN_DEGREES, 2, START_SCALE, 1.1f, 0 } };
    PhonePurchaseStatePanels _panels;
    PhonePurchaseState _state = PhonePurchaseState::NotForSale;
    bool _joined = false;
};

} // namespace PhoneUI::Devices
