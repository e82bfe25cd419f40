#pragma once

#include "data/catalogues/DeviceProperties.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <vector>

namespace PhoneUI::Devices {

class PhoneDevicesScreenSkinSelectorButton;

// The row of skin slots of the chosen device: one slot per skin available in the game, the focused
// device's own skin chosen when it is one of them, else the first.
class PhoneDevicesScreenSkinSelector : public AbstractBehaviour {
public:
    engine::Event<> OnChangedEvent;
    engine::Event<> OnSetupEvent;

    void Setup(const DeviceProperties& device);
    void SetCurrentSlot(int index);
    void OnSlotButtonClicked(int index) { SetCurrentSlot(index); }

    const DeviceProperties::SkinProperties* CurrentSkin() const;
    engine::Sprite* IconSprite() const;
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<PhoneDevicesScreenSkinSelectorButton*>& Buttons() const { return _buttons; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    virtual void ClearButtons();
    PhoneDevicesScreenSkinSelectorButton* CreateNewButton();

private:
    engine::Ref<PhoneDevicesScreenSkinSelectorButton> _buttonTemplate;
    std::vector<const DeviceProperties::SkinProperties*> _skins;
    std::vector<PhoneDevicesScreenSkinSelectorButton*> _buttons;
    int _currentIndex = 0;
};

} // namespace PhoneUI::Devices
