/*
 * Dims the screen through a canvas group's alpha, which is the only record of how far the fade has
 * got. Direct calls and the fade routine both write it through SetAlpha, so touch blocking stays
 * in step with it. SetAlpha does not end a running fade, whose next step would overwrite the
 * value, so StopFade has to come first.
 */
#include "hud/overlay/UIFader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>

void UIFader::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Only references still empty are looked up, so ones already assigned are kept.
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (!_image)
        _image = engine::Ref(gameObject().GetComponent<engine::ui::Image>());
}

void UIFader::SetColor(glm::vec4 color)
{
    if (_image)
        _image->SetColor({ color.r, color.g, color.b, 1 });
}

void UIFader::SetAlpha(float alpha)
{
    if (!_canvasGroup)
        return;
    _canvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    // The comparison is strict: an alpha of exactly 0.01 lets touches through, 0.02 blocks them.
    const bool blocking = alpha > BLOCKING_ALPHA;
    _canvasGroup->SetInteractable(blocking);
    _canvasGroup->SetBlocksRaycasts(blocking);
}

float UIFader::Alpha() const { return _canvasGroup ? _canvasGroup->alpha() : 0; }

void UIFader::FadeTo(float alpha, float seconds)
{
    // The old routine must end first, or two routines would write the alpha in turn.
    StopFade();
    _fadeRoutine = StartRoutine(FadeRoutine(alpha, seconds));
}

void UIFader::StopFade()
{
    StopRoutine(_fadeRoutine);
    _fadeRoutine = {};
}

engine::Routine UIFader::FadeRoutine(float target, float seconds)
{
    const float start = Alpha();
    float t = 0;
    // Going from 0 to 1 over 0.5 s with frames of 0.1 s, the first pass writes 0, the next 0.2,
    // then 0.4. A duration of zero skips the loop, and with it the division.
    while (t < seconds) {
        SetAlpha(start + (target - start) * (t / seconds));
        t += engine::Time::DeltaTime();
        co_await engine::WaitFrame {};
    }
    // The loop stops short of the target, so the exact end value is set here.
    SetAlpha(target);
    co_await engine::WaitFrame {};
}

void UIFader::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_image", _image);
}
