#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// A sliding button for an optional ad, shown by whoever sets IsShowing (the system never does). Its
// width opens within the first quarter of the slide, so a row of buttons makes room for it.
class UIAdButton : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = 1.0f;
    static constexpr float TIME_OUT = 0.3f;

    bool IsShowing = false;
    engine::Event<> OnClickEvent;

    float ShowingInfluence() const { return _showingInfluence; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnButtonClick();

    engine::Ref<engine::ui::RectTransform> _innerRoot;
    engine::Ref<UIButton> _button;
    engine::Ref<engine::ui::RectTransform> _arrow;
    float _arrowOffset = 0;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    float _widthShowing = 0;
    float _showingInfluence = 0;
};
