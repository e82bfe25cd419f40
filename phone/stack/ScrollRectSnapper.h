#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"

// Turns the horizontal scroll view on its object into pages that snap: the page nearest the scroll
// position is the index; once nothing holds or flings the list, it eases onto that page.
// A list no wider than its viewport is one page: index 0, nothing to scroll.
class ScrollRectSnapper : public AbstractBehaviour, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
public:
    using OnIndexChangeHandler = engine::Event<int>::HandlerType;

    // Faster than this (units per second) the list coasts without snapping.
    static constexpr float SNAP_SPEED_LIMIT = 200;

    engine::Event<int> OnIndexChangedEvent;

    engine::ui::ScrollRect* ScrollRect();
    // The normalised scroll distance of one page; 0 for a one-page list.
    float NormalizedIncrement();
    // Pages, at least one.
    int Count();
    float CurrentPosition();
    int Index() const { return _index; }
    // Jumps to the page at once, ticks and raises the event; nothing for the current page.
    void SetIndex(int newIndex);
    // How many pages the page lies from the scroll position, fractional and signed.
    float CalculateOffsetOfIndex(int index);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

    virtual void HandlePointerDown() { ++_touches; }
    virtual void HandlePointerUp()
    {
        if (_touches > 0)
            --_touches;
    }

private:
    float ViewportWidth();
    float ContentWidth();

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    int _touches = 0;
    int _index = 0;
    float _velocity = 0;
};
