#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"

#include <memory>

// The arrow that hints at pulling a battery tab: each copy slides half a unit outwards over one
// second, fading by its alpha curve, and is then destroyed.
class DeviceBatteryTabHint : public AbstractBehaviour {
public:
    static constexpr float HINT_TIME = 1.f;
    static constexpr float HINT_DISTANCE = 0.5f;

    // Gives the arrow its own material, shows the hint and starts its slide.
    void Play();
    // The arrow's "_Color" := (1, 1, 1, alpha).
    void SetAlpha(float alpha);

    engine::Material* ArrowMaterial() const { return _material.get(); }
    bool IsPlaying() const { return static_cast<bool>(_routine); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Routine HintRoutine();

    engine::Ref<engine::GameObject> _hintArrow;
    engine::Ref<engine::MeshRenderer> _hintArrowMeshRenderer;
    engine::AnimationCurve _alphaCurve;
    // The authored arrow material this hint copies.
    engine::Ref<engine::Material> _arrowMaterial;
    std::unique_ptr<engine::Material> _material;
    engine::RoutineHandle _routine;
};
