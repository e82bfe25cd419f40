#pragma once

#include "pet/device/AbstractDeviceElement.h"
#include "pet/device/DeviceDataContainer.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

class DeviceBubblerBubble;

// Makes the soap bubbles of a wash on its device's body and keeps their places in the save. The
// bubbles hang under the device's container, not under the model, so they stay when the model
// changes; the saved list follows one second of game time after each change.
class DeviceBubbler : public AbstractDeviceElement {
public:
    // A device never holds more bubbles than a wash makes.
    static constexpr int MAX_BUBBLES = 15;
    static constexpr float MIN_BUBBLE_SIZE = 0.6f;
    static constexpr float MAX_BUBBLE_SIZE = 0.9f;
    // The height of the bubbles above the container.
    static constexpr float BUBBLE_HEIGHT = 0.3f;
    static constexpr float SAVE_DELAY = 1.f;

    // A wash over `time` seconds: up to 15 new bubbles, more of them towards the end, never more than
    // 15 on the device; the list is stored when it ends. The hygiene screen washes for 1.5 s.
    void CreateBubbles(float time);

    // The bubbles on the device that are not popped, in creation order.
    std::vector<DeviceBubblerBubble*> Bubbles() const;
    int BubbleCount() const { return static_cast<int>(Bubbles().size()); }
    bool IsSetupComplete() const { return _isSetupComplete; }
    // A store of the list is waiting for its second to pass.
    bool IsSavePending() const { return _pendingBubbles.has_value(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnSetup() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;

private:
    engine::Routine RestoreRoutine();
    DeviceBubblerBubble* CreateBubble(const glm::vec2& position, float size, bool isNew);
    void OnPop(DeviceBubblerBubble& bubble);
    void StartBubbleStorage();
    void StoreBubbles(const std::vector<DeviceDataContainer::Bubble>& bubbles);
    std::vector<DeviceDataContainer::Bubble> BubbleData() const;
    engine::GameObject* Container() const;

    engine::Ref<engine::GameObject> _deviceContainer;

    std::vector<engine::Ref<DeviceBubblerBubble>> _bubbles;
    bool _isSetupComplete = false;
    engine::RoutineHandle _saveRoutine;
    // What the pending store writes, taken at the change, so it is still known while the bubbles go.
    std::optional<std::vector<DeviceDataContainer::Bubble>> _pendingBubbles;
};
