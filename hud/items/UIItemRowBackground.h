#pragma once

#include "hud/items/UIItemRow.h"
#include "localisation/Forward.h"

#include "engine/ui/Forward.h"

// The card of a background: its name and icon.
class UIItemRowBackground : public UIItemRow {
public:
    void Fill(const BackgroundProperties& background);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _backgroundNameLocalizer;
    engine::Ref<engine::ui::Image> _icon;
};
