/*
 * Poses a group of sprites through containers made once at creation, so the animated pose never
 * overwrites the sprites' own transforms. Each late frame multiplies the animated inner scale by
 * an idle factor and a tap factor for the inner containers, while the splat containers take their
 * animated pose unchanged. The pointer handlers touch no transform: they start a routine that
 * changes the tap factor, and a later pose pass picks it up. OnCreated has to run first, since it
 * fills the shape lists and copies the material.
 */
#include "world/title/TitleSceneTitleShape.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/events/PointerEventData.h"

#include <cmath>

TitleSceneTitleShape::TitleSceneTitleShape() = default;

TitleSceneTitleShape::~TitleSceneTitleShape() = default;

void TitleSceneTitleShape::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_splatMaterialReference", _splatMaterialReference);
    visitor.Field("_allowInput", _allowInput);
    visitor.Field("_canBePressed", _canBePressed);
    visitor.Field("_canBeDragged", _canBeDragged);
    visitor.Field("_pressedScale", _pressedScale);
    visitor.Field("_innerSprites", _innerSprites);
    visitor.Field("_splatSprites", _splatSprites);
    visitor.Field("innerPosition", innerPosition);
    visitor.Field("innerScale", innerScale);
    visitor.Field("innerRotation", innerRotation);
    visitor.Field("splatValue", splatValue);
    visitor.Field("splatPosition", splatPosition);
    visitor.Field("splatScale", splatScale);
    visitor.Field("splatRotation", splatRotation);
}

TitleSceneTitleShape::Shape TitleSceneTitleShape::MakeContainer(engine::SpriteRenderer& renderer)
{
    engine::GameObject& container = engine::GameObject::Create("container");
    container.SetLayer(gameObject().layer());
    container.transform().SetParent(&transform(), false);
    // The container gets the identity pose before the renderer joins it, so poses set later act as
    // offsets in this object's space.
    container.transform().SetLocalPosition(glm::vec3(0));
    container.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    container.transform().SetLocalScale(glm::vec3(1));
    renderer.transform().SetParent(&container.transform(), true);
    return { engine::Ref<engine::SpriteRenderer>(&renderer), engine::Ref<engine::GameObject>(&container) };
}

void TitleSceneTitleShape::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // One copy serves all splat sprites of this shape, so writing "_Range" leaves the referenced
    // material alone. Without a reference the sprites keep their own material and SetSplatValue
    // does nothing.
    if (engine::Material* reference = _splatMaterialReference.Get())
        _splatMaterial = std::make_unique<engine::Material>(*reference);
    _splatMaterialReference = {};
    for (const engine::Ref<engine::SpriteRenderer>& sprite : _innerSprites)
        if (engine::SpriteRenderer* renderer = sprite.Get())
            _innerShapes.push_back(MakeContainer(*renderer));
    for (const engine::Ref<engine::SpriteRenderer>& sprite : _splatSprites)
        if (engine::SpriteRenderer* renderer = sprite.Get()) {
            _splatShapes.push_back(MakeContainer(*renderer));
            if (_splatMaterial)
                renderer->SetSharedMaterial(_splatMaterial.get());
        }
    SetSplatValue(0);
    // A random period and phase keep several shapes from breathing in step. The time covers one
    // sweep, so a full cycle takes 6 to 12 seconds. It must stay above zero because OnLateFrame
    // divides by it.
    _idleScaleTime = engine::Services::Rng().Range(IDLE_SCALE_TIME_MIN, IDLE_SCALE_TIME_MAX);
    _idleScaleStart = engine::Services::Rng().Range(0.f, 100.f);
    _innerTapScale = 1;
}

void TitleSceneTitleShape::SetSplatValue(float value)
{
    if (_splatMaterial)
        _splatMaterial->SetFloat("_Range", value);
}

void TitleSceneTitleShape::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    const float length = _idleScaleTime;
    const float t = static_cast<float>(engine::Time::RealTimeSinceStart()) + _idleScaleStart;
    // Ping-pong of t over [0, length].
    const float cycle = std::fmod(t, length * 2.f);
    // With length 4 and t 13, cycle is 5 and p is 3, on the way back down.
    const float p = cycle <= length ? cycle : length * 2.f - cycle;
    _innerIdleScale = 1.f + Easing::Ease(Easing::Type::SineInOut, -IDLE_SCALE_RANGE, IDLE_SCALE_RANGE, p / length);

    // Read after the idle factor is updated, because InnerScale() multiplies it in.
    const glm::vec2 scale = InnerScale();
    for (const Shape& shape : _innerShapes)
        if (engine::GameObject* object = shape.container.Get()) {
            engine::Transform* container = &object->transform();
            container->SetLocalPosition({ innerPosition.x, innerPosition.y, 1.f });
            container->SetLocalScale({ scale.x, scale.y, 1.f });
            container->SetLocalEulerAngles({ 0.f, 0.f, innerRotation });
        }
    for (const Shape& shape : _splatShapes)
        if (engine::GameObject* object = shape.container.Get()) {
            engine::Transform* container = &object->transform();
            container->SetLocalPosition({ splatPosition.x, splatPosition.y, 1.f });
            container->SetLocalScale({ splatScale.x, splatScale.y, 1.f });
            container->SetLocalEulerAngles({ 0.f, 0.f, splatRotation });
        }
    // The field is written every frame, so a value passed straight to SetSplatValue lasts only
    // until the next late frame.
    SetSplatValue(splatValue);
}

void TitleSceneTitleShape::PlayTapAnimation(float from, float to, Easing::Type ease, float time)
{
    // Two routines running at once would both write _innerTapScale.
    if (_tap)
        _tap.Stop();
    _tap = StartRoutine(TapRoutine(from, to, ease, time));
}

engine::Routine TitleSceneTitleShape::TapRoutine(float from, float to, Easing::Type ease, float time)
{
    float t = 0;
    // A time of zero or less skips the loop and goes straight to the end value.
    while (t < time) {
        _innerTapScale = Easing::Ease(ease, from, to, t / time);
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::WaitFrame {};
    }
    // The last eased sample falls short of the end: with time 0.1 and frames of 0.04, the samples
    // are at 0, 0.4 and 0.8.
    _innerTapScale = to;
}

void TitleSceneTitleShape::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    // The first pointer owns the press, and others are ignored until it is released.
    if (!_allowInput || !_canBePressed || _tapEvent)
        return;
    _tapEvent = eventData.pointerId;
    PlayTapAnimation(1.f, _pressedScale, TAP_EASE_DOWN, TAP_TIME_DOWN);
    if (OnClickEvent.HasListeners())
        OnClickEvent.Raise();
}

void TitleSceneTitleShape::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    // Input flags are not checked here, so a press still ends properly if input is turned off
    // meanwhile.
    if (!_tapEvent || *_tapEvent != eventData.pointerId)
        return;
    _tapEvent.reset();
    PlayTapAnimation(_pressedScale, TAP_SCALE_UP, TAP_EASE_UP, TAP_TIME_UP);
}

void TitleSceneTitleShape::OnBeginDrag(engine::ui::PointerEventData& eventData)
{
    if (_allowInput && _canBeDragged && !_dragEvent)
        _dragEvent = eventData.pointerId;
}

void TitleSceneTitleShape::OnEndDrag(engine::ui::PointerEventData& eventData)
{
    if (_dragEvent && *_dragEvent == eventData.pointerId)
        _dragEvent.reset();
}
