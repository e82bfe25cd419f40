/*
 * Moves and shows the cursor through the Image on its own object, which is looked up once on
 * creation. Without an image the getters answer false or zero and the setters do nothing.
 */
#include "screens/widgets/ScreenCursor.h"

#include "engine/anim/Animator.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"

void ScreenCursor::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _cursorImage = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

bool ScreenCursor::Visible() const
{
    const engine::ui::Image* image = _cursorImage.Get();
    return image && image->enabled();
}

// Switches the image component, not the object, so the object stays active and the cursor can
// still be moved while hidden.
void ScreenCursor::SetVisible(bool visible)
{
    if (engine::ui::Image* image = _cursorImage.Get())
        image->SetEnabled(visible);
}

glm::vec2 ScreenCursor::Position() const
{
    const engine::ui::Image* image = _cursorImage.Get();
    return image ? glm::vec2(image->transform().localPosition()) : glm::vec2(0);
}

void ScreenCursor::SetPosition(const glm::vec2& position)
{
    if (engine::ui::Image* image = _cursorImage.Get())
        image->transform().SetLocalPosition(glm::vec3(position, 0));
}

glm::vec3 ScreenCursor::WorldPosition() const
{
    const engine::ui::Image* image = _cursorImage.Get();
    return image ? image->transform().position() : glm::vec3(0);
}

// Unlike SetPosition, this takes z from the caller as well, so the cursor can be put exactly at
// another object's world position.
void ScreenCursor::SetWorldPosition(const glm::vec3& position)
{
    if (engine::ui::Image* image = _cursorImage.Get())
        image->transform().SetPosition(position);
}
