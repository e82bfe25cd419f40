/*
 * Raises and lowers the button that leaves the background view. OnFrame asks the installed
 * callback whether that view is active, ramps the influence and blends the container between its
 * two positions. A click only raises a message; the panel does not change the view itself.
 */
#include "hud/buttons/UIBackgroundCameraPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "hud/buttons/UIButton.h"

// The first test matters because calling an empty std::function throws.
bool UIBackgroundCameraPanel::Viewing() { return *IsViewingBackground && (*IsViewingBackground)(); }

void UIBackgroundCameraPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (_buttonContainer) {
        // The authored position is the shown one; the hidden one shares its x, so the motion is
        // purely vertical.
        inPosition = _buttonContainer->anchoredPosition();
        outPosition = { inPosition.x, OUT_Y };
        _buttonContainer->SetAnchoredPosition(outPosition);
    }
    if (_button)
        _button->OnClickEvent.Join({ this, &UIBackgroundCameraPanel::OnClick });
}

void UIBackgroundCameraPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const bool viewing = Viewing();
    _influence = MathUtils::FrameLerp(_influence, viewing ? TIME_IN : TIME_OUT, viewing);
    if (_buttonCanvasGroup) {
        // Input follows the view state, not the influence, so the button stops taking touches as
        // soon as the view ends, while it is still sliding out.
        _buttonCanvasGroup->SetInteractable(viewing);
        _buttonCanvasGroup->SetBlocksRaycasts(viewing);
    }
    if (_buttonContainer)
        _buttonContainer->SetAnchoredPosition(
            Easing::Vector2Ease(viewing ? Easing::Type::ElasticOut : Easing::Type::BackIn, outPosition, inPosition, _influence));
}

void UIBackgroundCameraPanel::OnClick() { Messenger::TransitionToDevicesFromBackground.Raise(); }

void UIBackgroundCameraPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buttonContainer", _buttonContainer);
    visitor.Field("_buttonCanvasGroup", _buttonCanvasGroup);
    visitor.Field("_button", _button);
}
