/*
 * Drives one dot from polled state. Setup gives it a carousel and a slot index; OnFrame then reads
 * the visible slot count and the focused index from PlayerData, moves two influences towards 0 or
 * 1, and turns them into layout width, alpha and scale. Until Setup has run, the index is -1 and
 * OnFrame stops after the base call.
 */
#include "hud/panels/UIDeviceCarouselDot.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "foundation/math/MathUtils.h"
#include "hud/panels/UIDeviceCarousel.h"

void UIDeviceCarouselDot::Setup(UIDeviceCarousel& carousel, int index)
{
    _carousel = engine::Ref(&carousel);
    _index = index;
    // References that are already set are kept, so a second Setup can change the index without
    // looking the components up again.
    if (!_rectTransform)
        _rectTransform = engine::Ref(gameObject().GetComponent<engine::ui::RectTransform>());
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (!_layoutElement)
        _layoutElement = engine::Ref(gameObject().GetComponent<engine::ui::LayoutElement>());
}

engine::ui::RectTransform* UIDeviceCarouselDot::rectTransform() const { return _rectTransform.Get(); }

void UIDeviceCarouselDot::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_index < 0)
        return;
    const PlayerData& data = PlayerData::Data();
    // Slots count from 0: with 2 visible, dots 0 and 1 open and dot 2 closes.
    _isVisible = _index < data.GetDeviceSlotsVisibleCount();
    _visibleInfluence = MathUtils::FrameLerp(_visibleInfluence, VISIBLE_TIME, _isVisible);
    _selectedInfluence = MathUtils::FrameLerp(_selectedInfluence, SELECTED_TIME, _index == data.GetFocusedDeviceIndex());
    if (_layoutElement) {
        const float width = Easing::Ease(_isVisible ? Easing::Type::CubicOut : Easing::Type::CubicIn, 0, PREFERED_WIDTH, _visibleInfluence);
        // The width is written only when it differs, so a dot at rest does not disturb the layout.
        if (_layoutElement->preferredWidth() != width)
            _layoutElement->SetPreferredWidth(width);
    }
    if (_canvasGroup && _canvasGroup->alpha() != _visibleInfluence)
        _canvasGroup->SetAlpha(_visibleInfluence);
    // The selected influence also runs in Move mode, where the scale stays 1, so a switch to Scale
    // starts from the current focus.
    const bool scaling = _carousel && _carousel->CurrentMode() == UIDeviceCarousel::Mode::Scale;
    const float scale = scaling ? Easing::Ease(Easing::Type::SineInOut, 1, 2, _selectedInfluence) : 1.0f;
    if (transform().localScale() != glm::vec3(scale))
        transform().SetLocalScale(glm::vec3(scale));
}

void UIDeviceCarouselDot::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_carousel", _carousel);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_layoutElement", _layoutElement);
}
