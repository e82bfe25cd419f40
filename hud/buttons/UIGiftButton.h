#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/buttons/HudSlide.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// Slides up while a rewarded gift ad is on offer; a click on the arrived button watches it.
class UIGiftButton : public AbstractBehaviour {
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
    engine::Ref<engine::ui::RectTransform> _arrow;
    float _arrowOffset = 0;
};
