#pragma once

#include "data/Forward.h"
#include "phone/apps/avatar/PhoneAvatarScreenButton.h"

#include "engine/ui/Forward.h"

namespace PhoneUI::Avatar {

// An item of the list: its icon by the item's icon mode, and a selection frame that swells a little
// while selected.
class PhoneAvatarScreenItemSelectorButton : public PhoneAvatarScreenButton {
public:
    static constexpr const char* COLOR_ICON = "Avatar/img_icon_color";
    static constexpr const char* NONE_ICON = "Avatar/img_icon_none";

    void Setup(const AvatarItemProperties& item, int index, ClickCallback callback, bool isSelected);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void ApplySelection(float eased) override;

private:
    void SetShadow(bool on);

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Shadow> _iconImageShadow;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::RectTransform> _selectionImage;
};

} // namespace PhoneUI::Avatar
