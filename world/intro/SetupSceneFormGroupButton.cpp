/*
 * A click sets a progress value to 0, and each frame moves it back towards 1 and scales the icon
 * by an elastic curve of it.
 */
#include "world/intro/SetupSceneFormGroupButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"

void SetupSceneFormGroupButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _clickValue = MathUtils::FrameLerp(_clickValue, POP_TIME, true);
    if (engine::ui::RectTransform* icon = _iconTransform.Get())
        icon->transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::ElasticOut, 0, 1, _clickValue)));
}

void SetupSceneFormGroupButton::OnPointerClick(engine::ui::PointerEventData&)
{
    // A click during a pop starts it over from scale 0.
    _clickValue = 0;
    OnClickEvent.Raise();
}

void SetupSceneFormGroupButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_iconTransform", _iconTransform);
}
