/*
 * Moves a content rectangle inside a view by changing its anchored position. Drag and wheel
 * handlers move it at once, while LateUpdate applies spring and inertia, measures the drag's
 * velocity and raises the change event. Both bounds are cached in the view's space, and the offset
 * and normalised position are worked out from them, so UpdateBounds has to run first whenever the
 * layout or the content may have moved.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// How far an elastic view lets itself be pulled past an end: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize)
{
    // Without this a view of no size would divide by zero below.
    if (viewSize <= 0)
        return 0;
    // The result keeps the sign of the pull and approaches the view size without reaching it. A
    // pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

// Returns the next position and updates `velocity` in place, so the caller must keep that value
// and pass it back on the next step.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0)
        return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x), which keeps the step stable for long frames. At x = 1 it
    // gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two tests agree when the step has reached or passed the target from the side it started
    // on. The output then lands on the target and the velocity becomes zero, so the spring does
    // not swing past.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

RectTransform* ScrollRect::content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
RectTransform* ScrollRect::viewport() const { return _viewport.Get(); }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = Ref<RectTransform>(viewport); }

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* view = _viewport.Get())
        return view;
    return GetComponent<RectTransform>();
}

// Refreshes both cached rectangles. Without content its bounds become empty; without a view the
// old values stay.
void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewRect();
    RectTransform* content = _content.Get();
    if (!view)
        return;
    _viewBounds = view->rect();
    if (!content) {
        _contentBounds = {};
        return;
    }
    // The content's corners in the view's space.
    glm::mat4 toView = view->transform().worldToLocalMatrix() * content->transform().localToWorldMatrix();
    // Starts inside out, so the first corner replaces both limits. Taking the extremes of all
    // corners also covers content that is rotated or scaled against the view.
    glm::vec2 low { 1e30f };
    glm::vec2 high { -1e30f };
    for (const glm::vec3& corner : content->GetLocalCorners()) {
        glm::vec2 point = glm::vec2(toView * glm::vec4(corner, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    glm::vec2 size = high - low;
    glm::vec2 centre = (low + high) * 0.5f;
    // Content smaller than the view is treated as the view's size, grown away from its pivot, so it
    // cannot scroll.
    glm::vec2 pivot = content->pivot();
    // With a view 100 high, content 40 high and a pivot at the top (1), the excess is 60. The
    // centre drops by 30 and the size becomes 100, so the top edge stays where it was and the
    // added room lies below.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = _viewBounds.size()[axis] - size[axis];
        if (excess > 0) {
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.size()[axis];
        }
    }
    _contentBounds = Rect(centre - size * 0.5f, size);
}

// Returns the correction that would bring the content back to the view's edge after a move by
// `delta`, or zero where no gap opens. With a view of 0..100 and content of 0..300, a delta of 20
// leaves a gap on the left and gives -20; a delta of -250 puts the right edge at 50 and gives 50.
// Gaps up to 0.001 are ignored as rounding noise, and disabled axes get no correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset { 0 };
    if (_movementType == MovementType::Unrestricted)
        return offset;
    glm::vec2 low = _contentBounds.min() + delta;
    glm::vec2 high = _contentBounds.max() + delta;
    if (_horizontal) {
        float maxOffset = _viewBounds.xMax() - high.x;
        float minOffset = _viewBounds.xMin() - low.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        float maxOffset = _viewBounds.yMax() - high.y;
        float minOffset = _viewBounds.yMin() - low.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// The common way to move the content for drag, wheel and LateUpdate. A disabled axis keeps its
// current coordinate, and the bounds are refreshed after a move so that later offsets start from
// the new place.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    glm::vec2 current = content->anchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

bool ScrollRect::LocalPointInView(glm::vec2 screenPoint, glm::vec2& local) const
{
    RectTransform* view = viewRect();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    return view && canvas && canvas->ScreenPointToLocal(*view, screenPoint, local);
}

// Drops inertia left from an earlier release before any drag begins. An elastic pull back to the
// edge still runs in LateUpdate.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = { 0, 0 }; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !_content)
        return;
    UpdateBounds();
    // Measured from the press, not from the current pointer, so movement made before the drag
    // began is included in the first OnDrag.
    if (!LocalPointInView(eventData.pressPosition, _pointerStartLocal))
        return;
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!_dragging || !isActiveAndEnabled() || !_content)
        return;
    glm::vec2 local;
    if (!LocalPointInView(eventData.position, local))
        return;
    UpdateBounds();
    // Computed from the start of the drag instead of step by step, so rounding errors do not add
    // up and the content returns exactly when the pointer does.
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds describe the content where it is now, so the offset needs the move from the
    // current position, not from the drag's start.
    glm::vec2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    // The offset has just put the content at its edge; subtracting the damped amount lets it out
    // again by less. Pulled 100 too far in a view 100 wide, the offset is -100 and RubberDelta
    // about -35.5, so the content rests 35.5 past the edge.
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !_content)
        return;
    UpdateBounds();
    // The wheel turned away from the player (+y) shows what lies above: the content moves down.
    glm::vec2 delta = eventData.scrollDelta;
    delta.y = -delta.y;
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
    // scroll a vertical list. A delta of (3, -1) becomes (0, 3) here.
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, where it makes the spring three times
    // slower.
    _scrolling = true;
    glm::vec2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // Only a clamped view is stopped at the edge here. An elastic one may pass it and is drawn
    // back by LateUpdate.
    if (_movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Records the state that LateUpdate compares against, both to detect a change and to measure drag
// velocity.
void ScrollRect::UpdatePrevious()
{
    _previousViewBounds = _viewBounds;
    _previousContentBounds = _contentBounds;
    _previousPosition = _content ? _content->anchoredPosition() : glm::vec2(0);
    _hasPrevious = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    // Pending layout changes the content's size, so it is settled before the bounds are measured.
    LayoutRebuilder::RebuildQueued();
    UpdateBounds();
    float deltaTime = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset({ 0, 0 });
    if (deltaTime > 0 && !_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone: one can spring back while the other still glides. The
            // spring takes precedence over inertia on an axis that is past its edge.
            if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                float smoothTime = _scrolling ? _elasticity * 3 : _elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to the frame time makes the slowdown independent of frame rate.
                // At 0.135, one second keeps 13.5% of the speed whether it is one step or many.
                // Below 1 unit per second the glide ends, since the decay alone would never reach
                // zero.
                _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(_velocity[axis]) < 1)
                    _velocity[axis] = 0;
                position[axis] += _velocity[axis] * deltaTime;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Follows the drag's speed smoothly so that release continues the recent movement, not one
    // jittery frame. A frame of 0.02 s blends in 20% of the new speed; from 0.1 s on, the new
    // speed replaces the old. This has to come before UpdatePrevious, which overwrites the
    // position it measures from.
    if (_dragging && _inertia && deltaTime > 0) {
        glm::vec2 newVelocity = (content->anchoredPosition() - _previousPosition) / deltaTime;
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, deltaTime * 10));
    }
    if (!_hasPrevious || _viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds
        || content->anchoredPosition() != _previousPosition) {
        // The state is saved before listeners run, so if one of them moves the content, the next
        // LateUpdate sees that as a new change. The first pass raises the event as well, as
        // nothing has been saved yet.
        UpdatePrevious();
        onValueChanged.Raise(normalizedPosition());
    }
    _scrolling = false;
}

// Ends the drag as well as the motion: after being enabled again, OnDrag does nothing until a new
// OnBeginDrag.
void ScrollRect::OnDisable()
{
    _dragging = false;
    _scrolling = false;
    _velocity = { 0, 0 };
}

// Gives the hidden part below or left of the view as a share of all that is hidden. With a view of
// 0..100 and content of -50..250 that is 50 / 200 = 0.25. The result is not clamped, so content
// pulled past an end reads below 0 or above 1.
float ScrollRect::NormalizedPositionOnAxis(int axis)
{
    UpdateBounds();
    float contentSize = _contentBounds.size()[axis];
    float viewSize = _viewBounds.size()[axis];
    // Nothing is hidden, so the division is avoided and the answer is one end or the other.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < 1e-4f)
        return _viewBounds.min()[axis] > _contentBounds.min()[axis] ? 1.0f : 0.0f;
    return (_viewBounds.min()[axis] - _contentBounds.min()[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    LayoutRebuilder::RebuildQueued();
    UpdateBounds();
    float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // The inverse of the reading: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. The difference from the present edge is then added to the anchored position.
    float contentMin = _viewBounds.min()[axis] - value * hidden;
    glm::vec2 anchored = content->anchoredPosition();
    float wanted = anchored[axis] + contentMin - _contentBounds.min()[axis];
    if (std::abs(anchored[axis] - wanted) > 0.01f) {
        anchored[axis] = wanted;
        // Set directly, not through SetContentAnchoredPosition, so this also moves an axis on
        // which dragging is disabled. The axis loses its velocity, or inertia would carry it off
        // the requested place.
        content->SetAnchoredPosition(anchored);
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

glm::vec2 ScrollRect::normalizedPosition() { return { NormalizedPositionOnAxis(0), NormalizedPositionOnAxis(1) }; }

void ScrollRect::SetNormalizedPosition(glm::vec2 position)
{
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedPositionOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPositionOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

void ScrollRect::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_content", _content);
    visitor.Field("_viewport", _viewport);
    visitor.Field("_horizontal", _horizontal);
    visitor.Field("_vertical", _vertical);
    visitor.Field("_movementType", _movementType);
    visitor.Field("_elasticity", _elasticity);
    visitor.Field("_inertia", _inertia);
    visitor.Field("_decelerationRate", _decelerationRate);
    visitor.Field("_scrollSensitivity", _scrollSensitivity);
}

} // namespace engine::ui
