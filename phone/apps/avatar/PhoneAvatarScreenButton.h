#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"

namespace PhoneUI::Avatar {

// A button of the avatar app's rows. It takes taps directly (no press animation, no haptic) and eases
// its selection value towards whether it is selected; each kind shows that value its own way.
class PhoneAvatarScreenButton : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    using ClickCallback = engine::Event<int>::HandlerType;

    static constexpr float SELECTION_TIME = 0.2f;

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected) { _isSelected = selected; }
    int Index() const { return _index; }
    float SelectedValue() const { return _selectedValue; }

    void OnPointerClick(engine::ui::PointerEventData&) final { Tap(); }
    // The default button sound, then the callback with the button's position.
    void Tap();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

    // Stores the row position and callback; the selection value starts at its end.
    void SetupBase(int index, ClickCallback callback, bool isSelected);
    // `eased` is the selection value through the ease of the current direction.
    virtual void ApplySelection(float eased) = 0;

    engine::ui::RectTransform* rectTransform() const { return _rectTransform.Get(); }
    engine::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _selectedValue = 0;
    int _index = 0;
    ClickCallback _onClickCallback;
    bool _isSelected = false;
};

} // namespace PhoneUI::Avatar
