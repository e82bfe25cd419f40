#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/buttons/HudSlide.h"

// Slides up while the focused creature is dead. A click spends a revive item on it, or opens the
// phone's items app at the revive item when none is owned; either way the button then keeps its
// place, deaf, for 2 s.
class UIReviverButton : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = HudSlide::TIME_IN;
    static constexpr float TIME_OUT = HudSlide::TIME_OUT;
    static constexpr float CLICK_LOCKOUT = 2.0f;

    bool IsShowing = false;
    float ShowingInfluence() const { return _slide.Influence(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnClick();

    HudSlide _slide;
    float _nextAllowedClickTime = 0;
};
