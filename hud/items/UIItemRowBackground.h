#pragma once

#include "hud/items/UIItemRow.h"

class Localizer;
namespace engine::ui {
class Image;
}

// The card of a background: its name and icon.
class UIItemRowBackground : public UIItemRow {
public:
    void Fill(const BackgroundProperties& background);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _backgroundNameLocalizer;
    engine::Ref<engine::ui::Image> _icon;
};
