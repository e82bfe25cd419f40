#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

// The root component of the empty-slot model: a scrolling outline and a tappable part that opens the
// phone on its devices app, where the player puts a device into the focused slot.
class NoneDevice : public AbstractBehaviour {
public:
    enum class State : int {
        Buyable = 0,
        Buying = 1,
        Selectable = 2,
        Selecting = 3,
    };
    // A click this soon after the phone was opened does nothing.
    static constexpr float RESELECT_TIME = 2.f;
    static constexpr float OUTLINE_SCROLL_SPEED = -1.5f;

    State CurrentState() const { return _state; }
    ::Device* Device() const;
    // The tappable part was clicked.
    void OnClick();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Renderer> _outlineRenderer;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> _buyPanel;
    engine::Ref<engine::GameObject> _selectPanel;
    State _state = State::Buyable;
    float _selectedTime = 0;
    engine::Ref<DeviceView> _deviceView;
    engine::Ref<::Device> _device;
    engine::Ref<engine::Material> _outlineMaterial;
    engine::Handler<> _clickHandler;
};

constexpr auto EnumEntries(NoneDevice::State)
{
    using enum NoneDevice::State;
    return std::to_array<EnumEntry<NoneDevice::State>>({
        { Buyable, "Buyable" },
        { Buying, "Buying" },
        { Selectable, "Selectable" },
        { Selecting, "Selecting" },
    });
}
