/*
 * Shows one group tab, whose background slides up while it is selected. The resting position is
 * recorded in OnCreated, which has to run before Setup, because Setup already places the
 * background from it.
 */
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelectorButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace PhoneUI::Avatar {

void PhoneAvatarScreenSlotSelectorButton::OnCreated()
{
    PhoneAvatarScreenButton::OnCreated();
    if (engine::ui::RectTransform* background = _tabBackground.Get())
        _startPosition = background->anchoredPosition();
}

void PhoneAvatarScreenSlotSelectorButton::Setup(engine::Sprite* icon, int index, ClickCallback callback, bool isSelected)
{
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(icon);
    SetupBase(index, std::move(callback), isSelected);
}

void PhoneAvatarScreenSlotSelectorButton::ApplySelection(float eased)
{
    engine::ui::RectTransform* background = _tabBackground.Get();
    if (!background)
        return;
    // Unselected, the background sits one full height below its start. With a start of 0 and a
    // height of 40, eased values of 0, 0.5 and 1 give -40, -20 and 0. Working from the recorded
    // start each time keeps errors from adding up over the frames.
    const glm::vec2 lowered = _startPosition - glm::vec2(0, background->rect().height);
    background->SetAnchoredPosition(lowered + (_startPosition - lowered) * eased);
}

void PhoneAvatarScreenSlotSelectorButton::Fields(engine::FieldVisitor& visitor)
{
    PhoneAvatarScreenButton::Fields(visitor);
    visitor.Field("_image", _image);
    visitor.Field("_tabBackground", _tabBackground);
}

} // namespace PhoneUI::Avatar
