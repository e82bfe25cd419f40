#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

// A scroll view: dragging moves the content rectangle inside the viewport (its own rectangle when no
// viewport is set) along the enabled axes. Released, the content keeps moving with its velocity,
// slowed by the deceleration rate (the share of speed kept after one second), and an elastic view
// springs back within `elasticity` seconds when pulled past an end. Content smaller than the view
// does not scroll. onValueChanged reports the normalised position (0..1 per axis, 0 = left / bottom)
// whenever the content or the view moved. Put a RectMask2D on the viewport to clip the content.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    // Canvas units per second.
    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = { 0, 0 }; }
    bool isDragging() const { return _dragging; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    Event<glm::vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // The standard critically damped spring towards `target` (as game engines' SmoothDamp).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    void Fields(FieldVisitor& visitor) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedPositionOnAxis(int axis);
    bool LocalPointInView(glm::vec2 screenPoint, glm::vec2& local) const;
    void UpdatePrevious();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;

    glm::vec2 _velocity { 0 };
    bool _dragging = false;
    bool _scrolling = false;
    glm::vec2 _pointerStartLocal { 0 };
    glm::vec2 _contentStartPosition { 0 };
    Rect _viewBounds;
    Rect _contentBounds;
    Rect _previousViewBounds;
    Rect _previousContentBounds;
    glm::vec2 _previousPosition { 0 };
    bool _hasPrevious = false;
};

} // namespace engine::ui
