#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/buttons/HudSlide.h"

// Slides up while the focused device's screen offers help, help buttons are switched on and play is on
// (not before the game has started, under the title card, or while the phone has the input); a click
// on the arrived button asks that screen for its help.
class UIHelpButton : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = HudSlide::TIME_IN;
    static constexpr float TIME_OUT = HudSlide::TIME_OUT;

    bool IsShowing = false;
    float ShowingInfluence() const { return _slide.Influence(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnClick();

    HudSlide _slide;
};
