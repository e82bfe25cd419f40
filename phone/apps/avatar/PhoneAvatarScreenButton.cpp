/*
 * Keeps the selection state shared by the avatar app's row buttons and passes taps to their owner.
 * SetupBase puts the selection value at its end at once, SetSelected only changes the target, and
 * OnFrame then moves the value and hands it eased to the subclass's ApplySelection.
 */
#include "phone/apps/avatar/PhoneAvatarScreenButton.h"

#include "phone/buttons/PhoneButtonSoundEffects.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"

namespace PhoneUI::Avatar {

void PhoneAvatarScreenButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
}

// ApplySelection is called from here, so whatever a subclass needs for it must be ready before its
// Setup calls SetupBase.
void PhoneAvatarScreenButton::SetupBase(int index, ClickCallback callback, bool isSelected)
{
    _index = index;
    _onClickCallback = std::move(callback);
    _isSelected = isSelected;
    _selectedValue = isSelected ? 1.0f : 0.0f;
    ApplySelection(_selectedValue);
}

void PhoneAvatarScreenButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The linear value is the one kept between frames; the eased one is only passed on. Storing
    // the eased value would ease it again on the next frame.
    _selectedValue = MathUtils::FrameLerp(_selectedValue, SELECTION_TIME, _isSelected);
    ApplySelection(Easing::Ease(_isSelected ? Easing::Type::SineOut : Easing::Type::SineIn, 0, 1, _selectedValue));
}

void PhoneAvatarScreenButton::Tap()
{
    PhoneButtonSoundEffects::PlaySound(ButtonSound::Default);
    if (_onClickCallback)
        _onClickCallback(_index);
}

void PhoneAvatarScreenButton::Fields(engine::FieldVisitor& visitor) { AbstractBehaviour::Fields(visitor); }

} // namespace PhoneUI::Avatar
