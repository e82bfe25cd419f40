#include "phone/apps/home/PhoneHomeScreenNameModal.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "data/save/PlayerData.h"
#include "data/save/PlayerNameRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/InputField.h"

namespace PhoneUI::Home {

void PhoneHomeScreenNameModal::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (_confirmButton)
        _confirmButton->OnClickEvent.Join({ this, &PhoneHomeScreenNameModal::OnConfirmClick });
    if (_cancelButton)
        _cancelButton->OnClickEvent.Join({ this, &PhoneHomeScreenNameModal::OnCancelClick });
    _state = State::Hidden;
    SetAlpha(0);
}

void PhoneHomeScreenNameModal::SetAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(alpha > 0.1f);
        group->SetBlocksRaycasts(alpha > 0.1f);
    }
}

void PhoneHomeScreenNameModal::Show()
{
    if (_state != State::Hidden)
        return;
    StopAllRoutines();
    StartRoutine(ShowRoutine());
}

void PhoneHomeScreenNameModal::Hide()
{
    if (_state != State::Showing)
        return;
    StopAllRoutines();
    StartRoutine(HideRoutine());
}

void PhoneHomeScreenNameModal::OnConfirmClick()
{
    if (_state != State::Showing || !_inputField)
        return;
    const std::string text = _inputField->text();
    if (!PlayerNameRule::IsValid(text))
        return;
    PlayerData::Data().SetPlayerName(PlayerNameRule::Trim(text));
    Hide();
}

void PhoneHomeScreenNameModal::OnCancelClick()
{
    if (_state == State::Showing)
        Hide();
}

engine::Routine PhoneHomeScreenNameModal::ShowRoutine()
{
    _state = State::Animating;
    SetAlpha(1);
    if (_inputField)
        _inputField->SetText(PlayerData::Data().PlayerName());
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, [this](float a) { SetBackgroundAlpha(a); });
    SetWindowScale(0);
    co_await TweenValue(0, 1, 0.9f, Easing::Type::ElasticOut, [this](float s) { SetWindowScale(s); });
    _state = State::Showing;
}

engine::Routine PhoneHomeScreenNameModal::HideRoutine()
{
    _state = State::Animating;
    SetAlpha(1);
    SetWindowScale(1);
    TweenValue(1, 0, 0.2f, Easing::Type::BackIn, [this](float s) { SetWindowScale(s); });
    SetBackgroundAlpha(1);
    co_await TweenValue(1, 0, 0.3f, Easing::Type::Linear, [this](float a) { SetBackgroundAlpha(a); });
    _state = State::Hidden;
    SetAlpha(0);
}

void PhoneHomeScreenNameModal::SetWindowScale(float scale)
{
    if (engine::ui::RectTransform* window = _windowPanel.Get())
        window->transform().SetLocalScale(glm::vec3(scale));
}

void PhoneHomeScreenNameModal::SetBackgroundAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* background = _background.Get())
        background->SetAlpha(alpha);
}

void PhoneHomeScreenNameModal::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_windowPanel", _windowPanel);
    visitor.Field("_inputField", _inputField);
    visitor.Field("_confirmButton", _confirmButton);
    visitor.Field("_cancelButton", _cancelButton);
    visitor.Field("_background", _background);
}

} // namespace PhoneUI::Home
