/*
 * Polls NotificationCountSource at intervals and scales the badge every frame from the last count
 * read. OnFrame animates first and polls last, so a new count reaches the scale on the next frame.
 * Refresh clamps the count and writes the text, both at creation and after a change.
 */
#include "hud/panels/UINotificationCountIcon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "foundation/math/MathUtils.h"
#include "hud/panels/NotificationCountSource.h"

#include <algorithm>
#include <string>

void UINotificationCountIcon::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_text)
        _text = engine::Ref(gameObject().GetComponentInChildren<engine::ui::Text>(true));
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(&gameObject().AddComponent<engine::ui::CanvasGroup>());
    Refresh();
}

void UINotificationCountIcon::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const bool shown = _count > 0;
    _visibleValue = MathUtils::FrameLerp(_visibleValue, shown ? SHOW_TIME : HIDE_TIME, shown);
    const float scale = Easing::Ease(shown ? Easing::Type::ElasticOut : Easing::Type::SineOut, 0, 1, _visibleValue);
    if (transform().localScale() != glm::vec3(scale))
        transform().SetLocalScale(glm::vec3(scale));

    const double now = engine::Time::TimeSinceStart();
    // The next update time starts at 0, so the first frame with a positive time polls at once.
    // Work needed on every frame must stand above this return.
    if (now <= _nextUpdateTime)
        return;
    _nextUpdateTime = now + UPDATE_INTERVAL;
    const int count = NotificationCountSource::Count();
    if (count != _count) {
        _count = count;
        Refresh();
    }
}

void UINotificationCountIcon::Refresh()
{
    if (_canvasGroup) {
        // The badge takes no input, so pointer rays pass to what lies beneath it.
        _canvasGroup->SetInteractable(false);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    // The clamped value is also what Count() reports: 100000 is kept and shown as 99999.
    _count = std::clamp(_count, 0, MAX_COUNT);
    if (_text)
        _text->SetText(std::to_string(_count));
}

void UINotificationCountIcon::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_count", _count);
    visitor.Field("_text", _text);
    visitor.Field("_canvasGroup", _canvasGroup);
}
