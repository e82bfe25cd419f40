/*
 * Init wraps an authored button in this object, and input then travels in a loop: pointer events
 * set the global button state, the device reads that state, and OnFrame asks the device what it
 * read and moves the button to match. The pointer handlers therefore do not animate anything
 * themselves. Both poses derive from the rest pose Init records, so Init has to finish its
 * placement before the frame step can animate.
 */
#include "pet/view/DeviceViewButton.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/device/Device.h"
#include "pet/view/DeviceHaptics.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewSpace.h"

void DeviceViewButton::Init(DeviceViewButtonManager& manager, engine::Transform& button, PlayerInput::Button buttonID)
{
    _manager = engine::Ref<DeviceViewButtonManager>(manager);
    _button = engine::Ref<engine::GameObject>(button.gameObject());
    _buttonID = buttonID;

    DeviceView* model = manager.Model();
    engine::GameObject* container = manager.Container();
    const engine::Transform& space = model ? model->transform() : manager.transform();
    const auto* renderer = button.gameObject().GetComponent<engine::Renderer>();
    // Without a renderer the bounds shrink to a point at the button's origin, taken from the
    // translation column of its matrix, and the collider then has no size.
    const engine::Bounds bounds = renderer ? DeviceViewSpace::RendererBounds(*renderer, space).value_or(engine::Bounds())
                                           : engine::Bounds(DeviceViewSpace::MatrixTo(button, space)[3], glm::vec3(0));

    auto& collider = gameObject().AddComponent<engine::BoxCollider>();
    collider.SetSize(bounds.size());
    _collider = engine::Ref<engine::BoxCollider>(collider);

    if (container) {
        transform().SetParent(&container->transform(), false);
        TransformExtensions::ResetLocalTransforms(transform());
        // The bounds centre is in the model's space while the local position is relative to the
        // container, so it goes through the inverse of the container's matrix first.
        const glm::mat4 toContainer = glm::inverse(DeviceViewSpace::MatrixTo(container->transform(), space));
        transform().SetLocalPosition(glm::vec3(toContainer * glm::vec4(bounds.center, 1)));
    }
    // The button is hung here last, once this object stands at its centre; hung earlier, it would
    // be carried along by the move.
    DeviceViewSpace::SetParentKeepingPlacement(button, transform(), space);

    // The rest pose is read after the placement above, because the press and release poses are
    // built from it.
    _startPosition = transform().localPosition();
    _startScale = transform().localScale();
    _pressOffsetPosition = glm::vec3(0, DEFAULT_PRESSED_OFFSET_POSITION, 0);
    // The scale shrinks sideways and not in height: a rest scale of 1, 1, 1 becomes 0.965, 1,
    // 0.965 when pressed.
    _pressOffsetScale = glm::vec3(DEFAULT_PRESSED_OFFSET_SCALE, 0, DEFAULT_PRESSED_OFFSET_SCALE);
    gameObject().SetLayer(static_cast<int>(Layers::DeviceButton));
}

engine::BoxCollider* DeviceViewButton::Collider() const { return _collider.Get(); }

void DeviceViewButton::OnPointerDown(engine::ui::PointerEventData&)
{
    _isPressed = true;
    PlayerInput::SetButton(_buttonID, true);
    DeviceHaptics::Play(DeviceHaptics::Impact::Light);
}

void DeviceViewButton::OnPointerUp(engine::ui::PointerEventData&)
{
    _isPressed = false;
    PlayerInput::SetButton(_buttonID, false);
}

void DeviceViewButton::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    // Its routine stops with it; it comes back at rest rather than in a pose half way down.
    if (_shownDown || _animation) {
        _shownDown = false;
        transform().SetLocalPosition(_startPosition);
        transform().SetLocalScale(_startScale);
    }
    // The input is released only if a pointer on this button pressed it, so a button held down by
    // another source is left alone.
    if (!_isPressed)
        return;
    _isPressed = false;
    PlayerInput::SetButton(_buttonID, false);
}

void DeviceViewButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const DeviceViewButtonManager* manager = _manager.Get();
    const ::Device* device = manager ? manager->Device() : nullptr;
    if (!device)
        return;
    // The pose follows whether the device reads the button held, not only its edges: a release the
    // device did not read (its input off while a screen's routine played, or outside game state)
    // still brings the button back up.
    if (device->GetButtonDown(_buttonID))
        Animate(true);
    else if (device->GetButtonUp(_buttonID))
        Animate(false);
    else if (_shownDown != device->GetButton(_buttonID))
        Animate(!_shownDown);
}

void DeviceViewButton::Animate(bool down)
{
    // Returning before _shownDown changes keeps the mismatch with the device visible, so OnFrame
    // tries again in later frames.
    if (PlayerInput::CurrentState() != PlayerInput::State::Game)
        return;
    // Two routines running together would both write the position and scale.
    if (_animation)
        StopRoutine(_animation);
    _shownDown = down;
    const glm::vec3 pressedPosition = _startPosition + _pressOffsetPosition;
    const glm::vec3 pressedScale = _startScale + _pressOffsetScale;
    // A run begins at a full pose, not at the current one: a release that interrupts a press
    // starts from the pressed position.
    if (down)
        _animation = StartRoutine(AnimateRoutine(_startPosition, pressedPosition, _startScale, pressedScale, PRESS_TIME, PRESS_EASE));
    else
        _animation = StartRoutine(AnimateRoutine(pressedPosition, _startPosition, pressedScale, _startScale, RELEASE_TIME, RELEASE_EASE));
}

engine::Routine DeviceViewButton::AnimateRoutine(
    glm::vec3 fromPosition, glm::vec3 toPosition, glm::vec3 fromScale, glm::vec3 toScale, float time, Easing::Type ease)
{
    float elapsed = 0;
    while (elapsed < time) {
        const float value = Easing::Ease(ease, 0, 1, elapsed / time);
        // The blend is not clamped, which lets the elastic release swing past the rest pose before
        // it settles.
        transform().SetLocalPosition(fromPosition + (toPosition - fromPosition) * value);
        transform().SetLocalScale(fromScale + (toScale - fromScale) * value);
        co_await engine::WaitFrame {};
        elapsed += LocalDeltaTime();
    }
    // The loop ends once the time is reached or passed, so the last eased value may fall short of
    // the exact end pose.
    transform().SetLocalPosition(toPosition);
    transform().SetLocalScale(toScale);
}
