#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/vec4.hpp>

// A full-screen dimmer: its visibility is the group alpha alone, and it takes touches exactly while
// it shows at all (alpha above 0.01).
class UIFader : public AbstractBehaviour {
public:
    static constexpr float BLOCKING_ALPHA = 0.01f;

    // The image's colour with alpha 1.
    void SetColor(glm::vec4 color);
    void SetAlpha(float alpha);
    float Alpha() const;
    // Replaces a running fade with one from the present alpha.
    void FadeTo(float alpha, float seconds);
    void StopFade();
    bool IsFading() const { return _fadeRoutine.IsRunning(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine FadeRoutine(float target, float seconds);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Image> _image;
    engine::RoutineHandle _fadeRoutine;
};
