#pragma once

#include "data/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"

#include <glm/vec2.hpp>

#include <functional>

namespace PhoneUI::Devices {

// One device tab of the devices app: the device's thumbnail on a tab that slides up while it is the
// chosen one; translucent, and locked when out of reach, until one of the device's skins is the
// player's.
class PhoneDevicesScreenDeviceSelectorButton : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float SELECT_TIME = 0.2f;
    static constexpr float UNSELECTED_SCALE = 0.6f;
    // An unselected tab sits this share of its height below the selected one: enough to set the
    // chosen tab apart, little enough that every tab stays in one row.
    static constexpr float UNSELECTED_DROP = 0.3f;

    bool IsSelected = false;

    void Setup(const DeviceProperties& device, int index, std::function<void(int)> onClick, bool selected);
    void UpdateSelected();
    void SetLocked();
    void OnPurchaseSuccess();

    const DeviceProperties* Device() const { return _deviceProperties; }
    bool LockShown() const;
    float SelectedValue() const { return _selectedValue; }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::RectTransform> _tabBackground;
    engine::Ref<engine::ui::RectTransform> _contentPanel;
    engine::Ref<engine::GameObject> _lockIcon;
    glm::vec2 _startPosition { 0 };
    float _selectedValue = 0;
    int _index = 0;
    std::function<void(int)> _onClickCallback;
    const DeviceProperties* _deviceProperties = nullptr;
    bool _listening = false;
};

} // namespace PhoneUI::Devices
