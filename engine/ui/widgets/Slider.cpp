/*
 * Holds a value between two limits and shows it by moving the anchors of a fill and a handle.
 * Pointer input is turned into a share of the track, then into a value, and passes through the
 * same clamping Set as values from code. Set stores the value and updates the visuals before
 * raising the event, so listeners see a finished state.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectTransform* Slider::fillRect() const { return _fillRect.Get(); }
RectTransform* Slider::handleRect() const { return _handleRect.Get(); }

void Slider::SetFillRect(RectTransform* rect)
{
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetMinValue(float value)
{
    _minValue = value;
    Set(_value, true);
    // Needed even after Set, which returns early when the value itself stays the same. With a
    // value of 5, raising the maximum from 10 to 20 leaves 5 but moves the handle from 0.5 to
    // 0.25; the minimum works alike.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // NaN would pass through the clamp, so it and the infinities become the minimum.
    if (!std::isfinite(value))
        value = _minValue;
    // The limits may be given in reverse, but std::clamp requires low not to exceed high.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    if (_wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify)
{
    float clamped = ClampValue(value);
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Raise(_value);
}

// Reversed limits work too, as the signs cancel: value 4 from 10 to 0 gives -6 / -10 = 0.6. Limits
// that nearly coincide give 0 instead of a division by zero.
float Slider::normalizedValue() const
{
    if (std::abs(_maxValue - _minValue) < 1e-6f)
        return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f)); }

// Across the slider both parts span their parent; only the anchors along its axis follow the
// value. At 0.3 the fill covers 0..0.3 and the handle sits at 0.3; reversed, the fill covers
// 0.7..1 and the handle sits at 0.7.
void Slider::UpdateVisuals()
{
    float at = normalizedValue();
    int along = axis();
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 anchorMin { 0, 0 };
        glm::vec2 anchorMax { 1, 1 };
        if (reversed())
            anchorMin[along] = 1 - at;
        else
            anchorMax[along] = at;
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 anchorMin { 0, 0 };
        glm::vec2 anchorMax { 1, 1 };
        float position = reversed() ? 1 - at : at;
        anchorMin[along] = position;
        anchorMax[along] = position;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::UpdateDrag(PointerEventData& eventData)
{
    // The track is the handle's parent, else the fill's parent, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* handle = _handleRect.Get())
        track = handle->parentRectTransform();
    if (!track)
        if (RectTransform* fill = _fillRect.Get())
            track = fill->parentRectTransform();
    if (!track)
        track = GetComponent<RectTransform>();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    if (!track || !canvas)
        return;
    glm::vec2 local;
    if (!canvas->ScreenPointToLocal(*track, eventData.position, local))
        return;
    Rect rect = track->rect();
    int along = axis();
    float size = rect.size()[along];
    if (size <= 0)
        return;
    // On a track from -50 to 50, a pointer at 25 gives 0.75, or 0.25 when reversed. A pointer
    // beyond the ends holds the value at the limit.
    float at = std::clamp((local[along] - rect.min()[along]) / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - at : at);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    // The base call comes first so the slider is marked pressed and selected before its value
    // changes.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (IsInteractable())
        UpdateDrag(eventData);
}

// Lets the handle follow the pointer from the smallest movement, without a dead zone first.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Fields(FieldVisitor& visitor)
{
    Selectable::Fields(visitor);
    visitor.Field("_minValue", _minValue);
    visitor.Field("_maxValue", _maxValue);
    visitor.Field("_wholeNumbers", _wholeNumbers);
    visitor.Field("_value", _value);
    visitor.Field("_direction", _direction);
    visitor.Field("_fillRect", _fillRect);
    visitor.Field("_handleRect", _handleRect);
    // Clamped only after the limits and the whole-number flag have been read, as it depends on
    // them. No event is raised here; OnEnable brings the visuals in line.
    if (visitor.IsReading())
        _value = ClampValue(_value);
}

} // namespace engine::ui
