#pragma once

#include "phone/shop/PhonePurchaseStatePanels.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "data/Forward.h"
#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"

namespace PhoneUI::Avatar {

class PhoneAvatarScreenSlotSelector;

// The avatar app: group tabs, the group's slots and the slot's items; the scene's avatar tries on the
// highlighted item, and the panels under the list say whether it is worn, owned, locked or for sale.
// Only buying and selecting change the save.
class PhoneAvatarScreen : public AbstractPhoneScreen {
public:
    static constexpr const char* LEVEL_PLACEHOLDER = "{X}";
    static constexpr const char* GROUP_KEY_PREFIX = "avatar/group/";

    AvatarSlot CurrentSlot() const;
    const AvatarItemProperties* CurrentItem() const;
    PhonePurchaseState CurrentState() const { return _state; }

    void OnBackButtonPressed() override;
    void OnBuyButtonClicked();
    void OnSelectButtonClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnSubslotChanged();
    void OnItemChanged();
    static void EndPreview();

    engine::Ref<Localizer> _itemNameLocalizer, _itemGroupLocalizer, _levelRequirementLocalizer;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::GameObject> _pricePurchasedPanel, _priceUnpurchasedPanel, _priceLockedPanel, _priceSelectedPanel,
        _lockedUntilLevelTextPanel;
    engine::Ref<PhoneAvatarScreenSlotSelector> _slotSelector;
    engine::Ref<PhoneAvatarScreenSubSlotSelector> _subslotSelector;
    engine::Ref<PhoneAvatarScreenItemSelector> _itemSelector;
    engine::Ref<AbstractPhoneButton> _buttonUnpurchasedBuyButton, _buttonPurchasedSelectButton;
    engine::Ref<engine::ui::RectTransform> _buttonSelected, _buttonLocked;

    PhonePurchaseStatePanels _panels;
    PhonePurchaseState _state = PhonePurchaseState::NotForSale;
};

} // namespace PhoneUI::Avatar
