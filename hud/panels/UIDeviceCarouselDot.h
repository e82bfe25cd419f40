#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

class UIDeviceCarousel;

// One device slot's dot in the carousel: it opens to its width while its slot is visible and, in the
// carousel's Scale mode, grows while its slot is focused.
class UIDeviceCarouselDot : public AbstractBehaviour {
public:
    static constexpr float PREFERED_WIDTH = 80;
    static constexpr float VISIBLE_TIME = 0.4f;
    static constexpr float SELECTED_TIME = 0.2f;

    void Setup(UIDeviceCarousel& carousel, int index);
    engine::ui::RectTransform* rectTransform() const;
    int Index() const { return _index; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    engine::Ref<UIDeviceCarousel> _carousel;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    int _index = -1;
    bool _isVisible = false;
    float _visibleInfluence = 0;
    float _selectedInfluence = 0;
};
