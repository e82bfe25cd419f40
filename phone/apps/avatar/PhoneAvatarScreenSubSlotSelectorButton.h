#pragma once

#include "phone/apps/avatar/PhoneAvatarScreenButton.h"

#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

namespace PhoneUI::Avatar {

// A slot of the current group: its background grows in and the button brightens while selected.
class PhoneAvatarScreenSubSlotSelectorButton : public PhoneAvatarScreenButton {
public:
    void Setup(engine::Sprite* icon, int index, ClickCallback callback, bool isSelected);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void ApplySelection(float eased) override;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::RectTransform> _background;
};

} // namespace PhoneUI::Avatar
