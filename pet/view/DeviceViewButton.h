#pragma once

#include "foundation/input/PlayerInput.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

// One pressable button of a device model. A press on its collider goes to the global input whichever
// device it belongs to (only the focused device answers it); the button moves down and springs back
// up whenever its own device reads the button going down or up, so it also moves for the arrow keys
// and the on-screen buttons.
class DeviceViewButton : public AbstractBehaviour, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
public:
    static constexpr float PRESS_TIME = 0.1f;
    static constexpr Easing::Type PRESS_EASE = Easing::Type::SineOut;
    static constexpr float RELEASE_TIME = 0.8f;
    static constexpr Easing::Type RELEASE_EASE = Easing::Type::ElasticOut;
    static constexpr float DEFAULT_PRESSED_OFFSET_POSITION = -0.08f;
    static constexpr float DEFAULT_PRESSED_OFFSET_SCALE = -0.035f;

    // Wraps the authored button: a box collider of the button's size, placed at its centre within the
    // model, with the authored button hung beneath. Sizes come from the model's own space.
    void Init(DeviceViewButtonManager& manager, engine::Transform& button, PlayerInput::Button buttonID);

    PlayerInput::Button ButtonID() const { return _buttonID; }
    bool IsPressed() const { return _isPressed; }
    engine::BoxCollider* Collider() const;
    const glm::vec3& StartPosition() const { return _startPosition; }
    const glm::vec3& StartScale() const { return _startScale; }
    const glm::vec3& PressOffsetPosition() const { return _pressOffsetPosition; }
    const glm::vec3& PressOffsetScale() const { return _pressOffsetScale; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void OnFrame() override;
    // A button that goes while held lets go of the input, so that no press outlives its model.
    void OnDisabled() override;

private:
    void Animate(bool down);
    engine::Routine AnimateRoutine(
        glm::vec3 fromPosition, glm::vec3 toPosition, glm::vec3 fromScale, glm::vec3 toScale, float time, Easing::Type ease);

    engine::Ref<DeviceViewButtonManager> _manager;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::BoxCollider> _collider;
    PlayerInput::Button _buttonID = PlayerInput::Button::Left;
    glm::vec3 _pressOffsetPosition { 0 };
    glm::vec3 _pressOffsetScale { 0 };
    glm::vec3 _startPosition { 0 };
    glm::vec3 _startScale { 1 };
    bool _isPressed = false;
    bool _shownDown = false; // the pose it is in or moving to
    engine::RoutineHandle _animation;
};
