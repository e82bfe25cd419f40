/*
 * Derives the page geometry afresh from the viewport and content rects on each call, so the pages
 * follow a list that changes size. OnFrame turns the scroll position into the nearest page,
 * announces a change, and eases the list onto that page when nothing holds it. SetIndex takes the
 * opposite path, from a page to a scroll position. Both share _index, so a page within range that
 * SetIndex has announced is not announced again by the next frame.
 */
#include "phone/stack/ScrollRectSnapper.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

engine::ui::ScrollRect* ScrollRectSnapper::ScrollRect()
{
    // Looked up on first use and kept; while none is found, each call tries again.
    if (!_scrollRect)
        _scrollRect = engine::Ref<engine::ui::ScrollRect>(gameObject().GetComponent<engine::ui::ScrollRect>());
    return _scrollRect.Get();
}

float ScrollRectSnapper::ViewportWidth()
{
    engine::ui::ScrollRect* scroll = ScrollRect();
    if (!scroll)
        return 0;
    if (engine::ui::RectTransform* viewport = scroll->viewport())
        return viewport->rect().width;
    // Without a viewport of its own, the scroll view is measured by this object's rect.
    const auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
    return own ? own->rect().width : 0;
}

float ScrollRectSnapper::ContentWidth()
{
    engine::ui::ScrollRect* scroll = ScrollRect();
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    return content ? content->rect().width : 0;
}

float ScrollRectSnapper::NormalizedIncrement()
{
    const float viewport = ViewportWidth();
    // Position 1 means scrolled by content minus viewport. A 1200 wide content in a 300 viewport
    // scrolls 900, so a page is 300 / 900 = 1/3 and the four pages stand at 0, 1/3, 2/3 and 1.
    const float scrollable = ContentWidth() - viewport;
    return scrollable > 0 ? viewport / scrollable : 0;
}

int ScrollRectSnapper::Count()
{
    const float viewport = ViewportWidth();
    if (viewport <= 0)
        return 1;
    // Rounding absorbs small layout differences: 1190 / 300 = 3.97 still gives 4 pages.
    return std::max(1, static_cast<int>(std::nearbyint(ContentWidth() / viewport)));
}

float ScrollRectSnapper::CurrentPosition()
{
    engine::ui::ScrollRect* scroll = ScrollRect();
    return scroll ? scroll->horizontalNormalizedPosition() : 0;
}

void ScrollRectSnapper::SetIndex(int newIndex)
{
    if (newIndex == _index)
        return;
    // Stored before the event is raised, so a handler that reads Index() gets the new page.
    _index = newIndex;
    if (engine::ui::ScrollRect* scroll = ScrollRect())
        scroll->SetHorizontalNormalizedPosition(NormalizedIncrement() * static_cast<float>(newIndex));
    AudioManager::PlaySFX("phone_scrollSnapper_tick");
    OnIndexChangedEvent.Raise(newIndex);
}

float ScrollRectSnapper::CalculateOffsetOfIndex(int index)
{
    const float increment = NormalizedIncrement();
    // One page: the only page is where the list stands, and the others are whole pages beside it.
    if (increment <= 0)
        return static_cast<float>(index);
    // With an increment of 0.25 and the list at 0.5, page 3 gives (0.75 - 0.5) / 0.25 = 1, one
    // page ahead.
    return (increment * static_cast<float>(index) - CurrentPosition()) / increment;
}

void ScrollRectSnapper::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    // The scroll view's value-changed notification needs nothing from the snapper.
    if (engine::ui::ScrollRect* scroll = ScrollRect())
        scroll->onValueChanged.Join(engine::Event<glm::vec2>::HandlerType::Bound(*this, [](glm::vec2) { }));
}

void ScrollRectSnapper::OnFrame()
{
    AbstractBehaviour::OnFrame();
    engine::ui::ScrollRect* scroll = ScrollRect();
    if (!scroll)
        return;
    const float increment = NormalizedIncrement();
    const float p = CurrentPosition();
    const int last = Count() - 1;
    // The clamp keeps an overscrolled position, below 0 or above 1, on the first or last page.
    const int i = increment > 0 ? std::clamp(static_cast<int>(std::nearbyint(p / increment)), 0, last) : 0;
    if (i != _index) {
        _index = i;
        AudioManager::PlaySFX("phone_scrollSnapper_tick");
        OnIndexChangedEvent.Raise(i);
    }
    // A drag counts as a pointer down: a finger on a list item's button never reaches the snapper.
    if (_touches > 0 || scroll->isDragging())
        return;
    if (std::abs(scroll->velocity().x) > SNAP_SPEED_LIMIT || p < 0 || p > 1)
        return;
    const float target = increment * static_cast<float>(i);
    scroll->SetHorizontalNormalizedPosition(
        engine::ui::ScrollRect::SmoothDamp(p, target, _velocity, scroll->elasticity(), engine::Time::DeltaTime()));
}

void ScrollRectSnapper::OnPointerDown(engine::ui::PointerEventData&) { HandlePointerDown(); }

void ScrollRectSnapper::OnPointerUp(engine::ui::PointerEventData&) { HandlePointerUp(); }

void ScrollRectSnapper::Fields(engine::FieldVisitor& visitor) { AbstractBehaviour::Fields(visitor); }
