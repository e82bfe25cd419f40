#pragma once

#include "phone/apps/avatar/PhoneAvatarScreenButton.h"

#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

namespace PhoneUI::Avatar {

// A group tab: its background rises into place while it is the selected group.
class PhoneAvatarScreenSlotSelectorButton : public PhoneAvatarScreenButton {
public:
    void Setup(engine::Sprite* icon, int index, ClickCallback callback, bool isSelected);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void ApplySelection(float eased) override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::RectTransform> _tabBackground;
    glm::vec2 _startPosition { 0, 0 };
};

} // namespace PhoneUI::Avatar
