#pragma once

#include "data/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <vector>

namespace PhoneUI::Devices {

class PhoneDevicesScreenDeviceSelectorButton;

// The row of device tabs: one per device available in the game, in catalogue order. Choosing a tab
// fills the skin slots with that device's skins.
class PhoneDevicesScreenDeviceSelector : public AbstractBehaviour {
public:
    engine::Event<> OnChangedEvent;
    engine::Event<> OnSetupEvent;

    // Builds the tabs now; the tab of the focused device's skin is chosen one frame later.
    void Setup();
    void SetCurrentTab(int index);
    void OnTabPressed(int index) { SetCurrentTab(index); }

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<PhoneDevicesScreenDeviceSelectorButton*>& Buttons() const { return _buttons; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    virtual void ClearButtons();
    PhoneDevicesScreenDeviceSelectorButton* CreateNewButton();

private:
    void OnChanged();

    engine::Ref<PhoneDevicesScreenSkinSelector> _skinSelector;
    engine::Ref<PhoneDevicesScreenDeviceSelectorButton> _buttonTemplate;
    std::vector<const DeviceProperties*> _devices;
    std::vector<PhoneDevicesScreenDeviceSelectorButton*> _buttons;
    int _currentIndex = 0;
};

} // namespace PhoneUI::Devices
