#pragma once

#include "data/Forward.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/anim/Forward.h"
#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

class DeviceBatteryTabHint;

// The battery tab of a new device: the player drags it out of the model. It stretches and springs back
// when let go early; pulled to VALUE_MAX it snaps off with a sound and sparks, the device's start
// screen hears DeviceView_BatteryTabPulled, and before the player's first hatch the camera zooms in.
// A hint arrow shows after 10 s of focused, input-enabled waiting, then every 3 s (1 s after a tap).
// A finger that carries the tab outwards by PULL_SCREEN_SHARE of the screen's shorter side pulls it
// too, at any speed or zoom: 1.1 units out is a long way on screen when the device is seen whole.
class DeviceBatteryTab : public AbstractBehaviour,
                         public engine::ui::PointerClickHandler,
                         public engine::ui::BeginDragHandler,
                         public engine::ui::DragHandler,
                         public engine::ui::EndDragHandler {
public:
    enum class State : int {
        Ready = 0,
        Pulled = 1,
    };

    static constexpr const char* RESOURCES_PATH = "Devices/BatteryTab";
    static constexpr float VALUE_MAX = 2.2f;
    static constexpr float DISTANCE_MAX = 0.5f;
    static constexpr float SCALE_MAX = 0.75f;
    static constexpr float PULL_SCREEN_SHARE = 0.1f;
    static constexpr float FIRST_HINT_TIME = 10.f;
    static constexpr float HINT_INTERVAL = 3.f;
    static constexpr float HINT_AFTER_CLICK = 1.f;
    static constexpr float DRAG_INFLUENCE_RISE_TIME = 0.1f;
    static constexpr float DRAG_INFLUENCE_FALL_TIME = 0.8f;
    static constexpr float STRETCH_SOUND_FADE_TIME = 0.2f;
    static constexpr float SNAP_FLY_TIME = 0.11f;
    static constexpr float SNAP_FLY_FROM = 1.2f;
    static constexpr float SNAP_FLY_TO = 5.2f;
    static constexpr glm::vec3 SHADOW_SCALE { 1.05f, 0.01f, 1.05f };
    static constexpr glm::vec3 SHADOW_OFFSET { 0, 0, -0.05f };
    static constexpr float SHADOW_HEIGHT = 0.01f;

    // Called once by the model's battery tab manager right after it made the tab; `material` is the
    // device's skin material, which the tab wears.
    void Setup(::Device& device, const std::string& deviceSkinID, engine::Material* material);

    State CurrentState() const { return _state; }
    bool IsDragging() const { return _dragEvent.has_value(); }
    bool IsPullComplete() const { return _isPullComplete; }
    bool IsPulledPastLimit() const { return _value >= VALUE_MAX; }
    float Value() const { return _value; }
    float DragInfluence() const { return _dragInfluence; }
    float TabTime() const { return _tabTime; }
    float NextHintTime() const { return _nextHintTime; }
    engine::GameObject* Tab() const;
    engine::GameObject* Shadow() const;
    engine::audio::AudioSource* StretchingSound() const;
    engine::audio::AudioSource* SnapSound() const;
    engine::ParticleSystem* SnapParticles() const;

    // The pull value of a world point: its distance out along the tab's pull axis as a fraction of
    // DISTANCE_MAX (0 at the root, unclamped).
    float CalculateDragValue(const glm::vec3& worldPoint) const;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void ReadyStep();
    void PlayHint();
    engine::Routine SnapOff();
    // The pull value where the pointer is now; none when its ray meets neither a collider nor the
    // tab's plane.
    std::optional<float> DragValueOf(const engine::ui::PointerEventData& eventData) const;
    // Whether the finger has carried the tab outwards, from its press, by PULL_SCREEN_SHARE of the
    // screen's shorter side, measured along the tab's pull axis as the camera shows it.
    bool IsPulledOnScreen(const engine::ui::PointerEventData& eventData) const;
    void TakeDragValue(const engine::ui::PointerEventData& eventData);
    bool IsDeviceAcceptingInput() const;

    engine::Ref<engine::GameObject> _tab;
    engine::Ref<engine::ParticleSystem> _particlesSnap;
    engine::Ref<engine::audio::AudioSource> _sfxStretching;
    engine::Ref<engine::audio::AudioSource> _sfxSnap;
    engine::Ref<DeviceBatteryTabHint> _hint;

    State _state = State::Ready;
    engine::Ref<::Device> _device;
    const DeviceSkinProperties* _skinProperties = nullptr;
    engine::Ref<engine::Material> _deviceSkinMaterial;
    std::optional<int> _dragEvent;
    engine::Ref<engine::GameObject> _shadow;
    float _dragInfluence = 0;
    float _value = 0;
    float _previousValue = 0;
    float _tabTime = 0;
    float _nextHintTime = FIRST_HINT_TIME;
    bool _hasBeenClicked = false;
    bool _isPullComplete = false;
};

constexpr auto EnumEntries(DeviceBatteryTab::State)
{
    using enum DeviceBatteryTab::State;
    return std::to_array<EnumEntry<DeviceBatteryTab::State>>({ { Ready, "Ready" }, { Pulled, "Pulled" } });
}
