/*
 * Plays one hint and then removes it. Play prepares a material of its own and starts HintRoutine,
 * whose tween moves the arrow and feeds SetAlpha from the curve. The routine ends by destroying
 * the game object, so an instance plays once.
 */
#include "pet/view/DeviceBatteryTabHint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void DeviceBatteryTabHint::Play()
{
    engine::MeshRenderer* renderer = _hintArrowMeshRenderer.Get();
    // Without an authored material the renderer's current one is copied; with neither, SetAlpha
    // has nothing to change.
    const engine::Material* source = _arrowMaterial ? _arrowMaterial.Get() : (renderer ? renderer->sharedMaterial() : nullptr);
    _material = source ? std::make_unique<engine::Material>(*source) : nullptr;
    if (renderer && _material)
        renderer->SetSharedMaterial(_material.get());
    // Transparent before it is activated, so the arrow does not flash at full strength ahead of
    // the first tween step.
    SetAlpha(0);
    gameObject().SetActive(true);
    _routine = StartRoutine(HintRoutine());
}

void DeviceBatteryTabHint::SetAlpha(float alpha)
{
    if (_material)
        _material->SetColor("_Color", glm::vec4(1, 1, 1, alpha));
}

engine::Routine DeviceBatteryTabHint::HintRoutine()
{
    engine::GameObject* arrow = _hintArrow.Get();
    const glm::vec3 start = arrow ? arrow->transform().localPosition() : glm::vec3(0);
    const glm::vec3 end = start + glm::vec3(0, 0, HINT_DISTANCE);
    co_await TweenValue(0, 1, HINT_TIME, Easing::Type::SineInOut, [this, start, end](float value) {
        // At value 0.5 the arrow is 0.25 units out.
        if (engine::GameObject* moving = _hintArrow.Get())
            moving->transform().SetLocalPosition(start + (end - start) * value);
        SetAlpha(_alphaCurve.Evaluate(value));
    });
    engine::Destroy(gameObject());
}

void DeviceBatteryTabHint::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_hintArrow", _hintArrow);
    visitor.Field("_hintArrowMeshRenderer", _hintArrowMeshRenderer);
    visitor.Field("_alphaCurve", _alphaCurve);
    engine::VisitAsset(visitor, "_arrowMaterial", _arrowMaterial);
}
