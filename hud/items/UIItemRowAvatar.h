#pragma once

#include "hud/items/UIItemRow.h"
#include "localisation/Forward.h"

#include "engine/ui/Forward.h"

// The card of an avatar item: its name and icon; a colour item shows its colour as the icon's tint
// with a shadow in its second colour.
class UIItemRowAvatar : public UIItemRow {
public:
    void Fill(const AvatarItemProperties& item);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _avatarItemNameLocalizer;
    engine::Ref<engine::ui::Image> _icon;
};
