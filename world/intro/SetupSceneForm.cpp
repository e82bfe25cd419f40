/*
 * Moves the form in and out with two routines and lets only a valid name end it. Show fades and
 * slides the panel in, pops the submit button up and only then joins OnSubmitClicked. A press that
 * passes IsFormValid saves the trimmed name, clears the handler and starts Hide; a refused one
 * leaves the handler joined for another try.
 */
#include "world/intro/SetupSceneForm.h"

#include "data/save/PlayerData.h"
#include "data/save/PlayerNameRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Utf8.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/platform/Vibrator.h"

#include <glm/gtc/quaternion.hpp>

void SetupSceneForm::SetCanvasGroup(engine::ui::CanvasGroup* group, float alpha)
{
    if (!group)
        return;
    group->SetAlpha(alpha);
    // A half-faded group is seen but takes no input: at alpha 0.5 both flags are off, and they
    // come on only at the end of a fade in.
    group->SetBlocksRaycasts(alpha >= 0.9999f);
    group->SetInteractable(alpha >= 0.9999f);
}

void SetupSceneForm::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The field takes no more than the rule allows: a longer name would only be refused.
    if (engine::ui::InputField* field = _nameField.Get())
        field->SetCharacterLimit(PlayerNameRule::MAX_CHARACTERS);
    SetCanvasGroup(_canvasGroup.Get(), 0);
    SetCanvasGroup(_buttonPanel.Get(), 0);
}

void SetupSceneForm::Show() { StartRoutine(ShowRoutine()); }

void SetupSceneForm::Hide() { StartRoutine(HideRoutine()); }

void SetupSceneForm::ScaleButton(float scale)
{
    if (engine::ui::RectTransform* root = _buttonRoot.Get())
        root->transform().SetLocalScale(glm::vec3(scale));
}

engine::Routine SetupSceneForm::ShowRoutine()
{
    _isRunning = true;
    engine::ui::RectTransform* root = _rootTransform.Get();
    // The position the form has now is where it comes to rest. It starts 200 below that, so a form
    // at (0, 50) rises from (0, -150).
    const glm::vec2 inPosition = root ? root->anchoredPosition() : glm::vec2(0);
    const glm::quat inRotation = root ? root->transform().localRotation() : glm::quat(1, 0, 0, 0);
    const glm::vec2 outPosition = inPosition + glm::vec2(0, -200);
    const float angle = glm::eulerAngles(inRotation).z;
    // Starts at twice the resting tilt and turns back: a form resting at 5 degrees begins at 10,
    // and an upright one does not turn.
    const glm::quat outRotation = glm::angleAxis(2 * angle, glm::vec3(0, 0, 1));
    AudioManager::PlaySFX("form_move");

    // Not awaited, so the fade runs alongside the slide below, which takes 0.01 s longer.
    TweenValue(0, 1, 0.2f, Easing::Type::Linear, [this](float v) { SetCanvasGroup(_canvasGroup.Get(), v); });
    co_await TweenValue(0, 1, 0.21f, Easing::Type::SineOut, [this, inPosition, outPosition, inRotation, outRotation](float v) {
        if (engine::ui::RectTransform* moved = _rootTransform.Get()) {
            moved->SetAnchoredPosition(outPosition + (inPosition - outPosition) * v);
            moved->transform().SetLocalRotation(glm::slerp(outRotation, inRotation, v));
        }
    });

    SetCanvasGroup(_buttonPanel.Get(), 1);
    co_await TweenValue(0, 1, 1.1f, Easing::Type::ElasticOut, [this](float v) { ScaleButton(v); });

    if (engine::ui::Button* submit = _buttonSubmit.Get()) {
        // Cleared first so that showing the form again cannot join the handler twice. Until this
        // point, after the 1.1 s pop, a press does not reach OnSubmitClicked.
        submit->onClick.Clear();
        submit->onClick.Join(engine::Handler<>(this, &SetupSceneForm::OnSubmitClicked));
    }
    co_await engine::WaitFrame {};
}

bool SetupSceneForm::IsFormValid()
{
    // A missing field counts as invalid.
    const engine::ui::InputField* field = _nameField.Get();
    const bool valid = field && PlayerNameRule::IsValid(field->text());
    if (engine::ui::Text* label = _nameLabel.Get())
        label->SetColor(valid ? _fieldColor : _invalidFieldColor);
    return valid;
}

void SetupSceneForm::OnSubmitClicked()
{
    TweenValue(0.8f, 1, 1.1f, Easing::Type::ElasticOut, [this](float v) { ScaleButton(v); });
    if (!IsFormValid()) {
        AudioManager::PlaySFX("form_invalid");
        Vibrator::Feedback_Error();
        return;
    }
    Vibrator::Feedback_Success();
    AudioManager::PlaySFX("button_click");
    // The field needs no null check here, because IsFormValid returns true only when it exists.
    PlayerData::Data().SetPlayerName(PlayerNameRule::Trim(_nameField->text()));
    // Without this a second press during the move out would save again and start another
    // HideRoutine.
    if (engine::ui::Button* submit = _buttonSubmit.Get())
        submit->onClick.Clear();
    Hide();
}

engine::Routine SetupSceneForm::HideRoutine()
{
    co_await WaitForSeconds(0.2f);
    engine::ui::RectTransform* root = _rootTransform.Get();
    const glm::vec2 inPosition = root ? root->anchoredPosition() : glm::vec2(0);
    const glm::vec2 outPosition = inPosition + glm::vec2(0, -200);
    AudioManager::PlaySFX("form_move");
    co_await TweenValue(0, 1, 0.2f, Easing::Type::SineIn, [this, inPosition, outPosition](float v) {
        SetCanvasGroup(_canvasGroup.Get(), 1 - v);
        if (engine::ui::RectTransform* moved = _rootTransform.Get())
            moved->SetAnchoredPosition(inPosition + (outPosition - inPosition) * v);
    });
    co_await engine::WaitFrame {};
    // Cleared last, so that whoever polls IsRunning goes on only when the form is out of view.
    _isRunning = false;
}

void SetupSceneForm::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_rootTransform", _rootTransform);
    visitor.Field("_nameField", _nameField);
    visitor.Field("_nameLabel", _nameLabel);
    visitor.Field("_fieldColor", _fieldColor);
    visitor.Field("_invalidFieldColor", _invalidFieldColor);
    visitor.Field("_buttonPanel", _buttonPanel);
    visitor.Field("_buttonRoot", _buttonRoot);
    visitor.Field("_buttonSubmit", _buttonSubmit);
}
