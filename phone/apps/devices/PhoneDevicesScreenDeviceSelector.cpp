/*
 * Builds one tab per available device and passes the chosen device on to the skin selector. Setup
 * rebuilds the row and notes which tab holds the focused device's skin, then leaves the choice to
 * SetCurrentTab a frame later. A tab press takes the same path: the index is clamped, the tabs are
 * marked and the skin slots are filled. Tabs and devices are kept in parallel lists, so a tab's
 * index is also its device's index.
 */
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelector.h"

#include "phone/apps/devices/FocusedDevice.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelectorButton.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace PhoneUI::Devices {

void PhoneDevicesScreenDeviceSelector::ClearButtons()
{
    _buttons.clear();
    if (PhoneDevicesScreenDeviceSelectorButton* rowTemplate = _buttonTemplate.Get())
        PhoneRowBuilder::Clear(*rowTemplate);
}

PhoneDevicesScreenDeviceSelectorButton* PhoneDevicesScreenDeviceSelector::CreateNewButton()
{
    PhoneDevicesScreenDeviceSelectorButton* rowTemplate = _buttonTemplate.Get();
    if (!rowTemplate)
        return nullptr;
    PhoneDevicesScreenDeviceSelectorButton& button = PhoneRowBuilder::Copy(*rowTemplate);
    // The template only serves as a pattern and is hidden, so the row shows nothing but copies.
    rowTemplate->gameObject().SetActive(false);
    return &button;
}

void PhoneDevicesScreenDeviceSelector::Setup()
{
    ClearButtons();
    _devices.clear();
    const std::string focusedSkin = FocusedDeviceSkin();
    int startIndex = -1;
    if (const DeviceDatabase* database = DeviceDatabase::Instance()) {
        for (int i = 0; i < database->DeviceCount(); ++i) {
            const DeviceProperties* device = database->GetDeviceFromIndex(i);
            if (!device || !device->IsAvailableInGame())
                continue;
            // Counts listed devices, not catalogue places: if catalogue entry 0 is unavailable,
            // entry 1 gets position 0.
            const int position = static_cast<int>(_devices.size());
            if (device->DoesSkinBelongToThisItem(focusedSkin))
                startIndex = position;
            _devices.push_back(device);
            if (PhoneDevicesScreenDeviceSelectorButton* button = CreateNewButton()) {
                button->Setup(*device, position, [this](int index) { OnTabPressed(index); }, startIndex == position);
                _buttons.push_back(button);
            }
        }
    }
    OnSetupEvent.Raise();
    // When no tab holds the focused skin the index is still -1, which SetCurrentTab clamps to the
    // first tab.
    FrameDelayedCallback([this, startIndex] { SetCurrentTab(startIndex); });
}

void PhoneDevicesScreenDeviceSelector::SetCurrentTab(int index)
{
    // This check must come before the clamp, whose upper bound would be -1, below its lower bound
    // of 0. With three devices, -1 becomes 0 and 5 becomes 2.
    if (_devices.empty()) {
        // Nothing to choose: the panel keeps its empty look.
        engine::Log::Warning("[PhoneDevicesScreenDeviceSelector] No device is available in the game", this);
        return;
    }
    _currentIndex = std::clamp(index, 0, static_cast<int>(_devices.size()) - 1);
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->IsSelected = static_cast<int>(i) == _currentIndex;
    OnChanged();
}

void PhoneDevicesScreenDeviceSelector::OnChanged()
{
    // The slots are refilled first, so listeners of the event below already find the new device's
    // skins.
    if (PhoneDevicesScreenSkinSelector* skins = _skinSelector.Get())
        skins->Setup(*_devices[static_cast<std::size_t>(_currentIndex)]);
    OnChangedEvent.Raise();
}

void PhoneDevicesScreenDeviceSelector::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_skinSelector", _skinSelector);
    visitor.Field("_buttonTemplate", _buttonTemplate);
}

} // namespace PhoneUI::Devices
