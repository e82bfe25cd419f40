/*
 * Builds icons from templates chosen by IconID and fades them through the CanvasGroup on the
 * icon's own object. The group is looked up once, on creation; without it SetAlpha does nothing.
 */
#include "screens/widgets/IconView.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"

#include <string>

IconView* IconView::Create(IconID id, engine::Transform* parent)
{
    if (id == IconID::None)
        return nullptr;
    // The path is the fixed prefix plus the enum name, so renaming a member changes which template
    // is loaded.
    const engine::GameObject* iconTemplate = engine::Templates::Load(std::string(PATH) + EnumName(id));
    if (!iconTemplate)
        return nullptr;
    return engine::Instantiate(*iconTemplate, parent, false).GetComponent<IconView>();
}

void IconView::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

float IconView::Alpha() const
{
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->alpha() : 1.f;
}

void IconView::SetAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(alpha);
}
