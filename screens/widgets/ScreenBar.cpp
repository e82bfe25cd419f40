/*
 * Drives a bar made of two images: the authored inner one carries the value as its fill, and the
 * one on the bar's own object stands for visibility. The value is not stored apart from the fill,
 * so reading it reads the image.
 */
#include "screens/widgets/ScreenBar.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"

namespace {

constexpr float TWEEN_TIME = 0.2f;

} // namespace

void ScreenBar::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _outer = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

float ScreenBar::Value() const
{
    const engine::ui::Image* inner = _inner.Get();
    return inner ? inner->fillAmount() : 0.f;
}

void ScreenBar::SetValue(float value)
{
    if (engine::ui::Image* inner = _inner.Get())
        inner->SetFillAmount(value);
}

bool ScreenBar::Visible() const
{
    const engine::ui::Image* outer = _outer.Get();
    return outer && outer->gameObject().activeSelf();
}

void ScreenBar::SetVisible(bool visible)
{
    if (engine::ui::Image* outer = _outer.Get())
        outer->gameObject().SetActive(visible);
}

// The start value is taken once, at the call, and each step is computed from it: going from 0.2 to
// 0.8, t = 0.5 sets 0.5.
engine::RoutineHandle ScreenBar::TweenToValue(float newValue)
{
    const float oldValue = Value();
    return TweenValue(
        0, 1, TWEEN_TIME, Easing::Type::Linear, [this, oldValue, newValue](float t) { SetValue(oldValue + (newValue - oldValue) * t); });
}

void ScreenBar::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_inner", _inner);
}
