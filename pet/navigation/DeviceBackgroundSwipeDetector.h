#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

// The drag receiver on the surface behind the devices: it follows one pointer at a time from its drag
// start to its drag end and answers how far and how fast it went, in pixels, in fractions of the
// screen and in centimetres. The device manager turns these into swipes between the devices.
class DeviceBackgroundSwipeDetector : public AbstractBehaviour,
                                      public engine::ui::BeginDragHandler,
                                      public engine::ui::DragHandler,
                                      public engine::ui::EndDragHandler {
public:
    // Dots per centimetre assumed when the screen reports less than one dot per inch (72 dpi).
    static constexpr float DEFAULT_DOTS_PER_CM = 28.346457f;
    static constexpr float CM_PER_INCH_INVERSE = 0.39370078f;

    bool IsDragging() const { return _isDragging; }

    // Pointer position minus the drag's start; zero while no drag runs.
    glm::vec2 SwipeDistance() const { return _distance; }
    // The pointer's movement in its last drag event; zero while no drag runs.
    glm::vec2 SwipeDelta() const { return _delta; }
    // The movement of the last drag event before the latest drag end.
    glm::vec2 SwipeDeltaOnRelease() const { return _deltaOnRelease; }

    // The same, x over the screen's width and y over its height.
    glm::vec2 SwipeDistanceNormalized() const { return Normalized(_distance); }
    glm::vec2 SwipeDeltaNormalized() const { return Normalized(_delta); }
    glm::vec2 SwipeDeltaOnReleaseNormalized() const { return Normalized(_deltaOnRelease); }

    // The same in centimetres of the screen.
    glm::vec2 SwipeDistanceCM() const { return _distance / _dpcm; }
    glm::vec2 SwipeDeltaCM() const { return _delta / _dpcm; }
    glm::vec2 SwipeDeltaCMOnRelease() const { return _deltaOnRelease / _dpcm; }

    // A drag ended in the current frame.
    bool WasReleasedThisFrame() const;
    float DotsPerCentimetre() const { return _dpcm; }

    // Raised at every drag end of the followed pointer, before the values are reset.
    engine::Event<> OnDragEndEvent;

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;

private:
    static glm::vec2 Normalized(const glm::vec2& pixels);

    glm::vec2 _startPosition { 0 };
    glm::vec2 _distance { 0 };
    glm::vec2 _delta { 0 };
    glm::vec2 _deltaOnRelease { 0 };
    float _dpcm = DEFAULT_DOTS_PER_CM;
    std::optional<int> _touch;
    std::int64_t _releasedFrame = -1;
    bool _isDragging = false;
};
