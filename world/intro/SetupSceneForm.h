#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

// The intro's name-and-avatar form: it moves in with its submit button popping up, takes a name and
// moves out once a valid name was submitted (and saved). The slot rows inside save as they change.
class SetupSceneForm : public AbstractBehaviour {
public:
    // Alpha, and pointer blocking and interaction exactly when it is at least 0.9999.
    static void SetCanvasGroup(engine::ui::CanvasGroup* group, float alpha);

    void Show();
    void Hide();
    // From the start of Show until Hide has finished.
    bool IsRunning() const { return _isRunning; }
    void OnSubmitClicked();
    // Whether the field holds a valid name; the label shows it in its colour.
    bool IsFormValid();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    void ScaleButton(float scale);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::RectTransform> _rootTransform;
    engine::Ref<engine::ui::InputField> _nameField;
    engine::Ref<engine::ui::Text> _nameLabel;
    glm::vec4 _fieldColor { 0.23f, 0.2f, 0.25f, 1 };
    glm::vec4 _invalidFieldColor { 0.86f, 0.2f, 0.2f, 1 };
    engine::Ref<engine::ui::CanvasGroup> _buttonPanel;
    engine::Ref<engine::ui::RectTransform> _buttonRoot;
    engine::Ref<engine::ui::Button> _buttonSubmit;
    bool _isRunning = false;
};
