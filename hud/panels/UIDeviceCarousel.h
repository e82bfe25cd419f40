#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <vector>

class UIDeviceCarouselDot;

// A row of dots, one per visible device slot, with a cursor on the focused one. It shows only with
// more than one slot and dims while the focused device refuses to be swiped away.
class UIDeviceCarousel : public AbstractBehaviour {
public:
    enum class Mode : std::int32_t {
        // The cursor slides to the focused dot.
        Move = 0,
        // The focused dot grows; the cursor shrinks away.
        Scale = 1,
    };

    static constexpr float VISIBLE_TIME = 0.3f;
    static constexpr float ABLE_TIME = 0.5f;
    static constexpr float DIMMED_ALPHA = 0.4f;
    static constexpr float CURSOR_SPEED = 10;

    Mode CurrentMode() const { return _currentMode; }
    const std::vector<engine::Ref<UIDeviceCarouselDot>>& Dots() const { return _dots; }
    float Alpha() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void AddDot();
    void ApplyAlpha();

    Mode _currentMode = Mode::Move;
    engine::Ref<engine::ui::RectTransform> _cursor;
    engine::Ref<UIDeviceCarouselDot> _dotTemplate;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _visibleInfluence = 0;
    float _ableInfluence = 1;
    std::vector<engine::Ref<UIDeviceCarouselDot>> _dots;
};

constexpr auto EnumEntries(UIDeviceCarousel::Mode)
{
    using enum UIDeviceCarousel::Mode;
    return std::to_array<EnumEntry<UIDeviceCarousel::Mode>>({
        { Move, "Move" },
        { Scale, "Scale" },
    });
}
