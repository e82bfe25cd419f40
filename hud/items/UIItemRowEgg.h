#pragma once

#include "hud/items/UIItemRow.h"

class Localizer;
namespace engine::ui {
class Image;
}

// The card of an egg: its name and its large picture.
class UIItemRowEgg : public UIItemRow {
public:
    void Fill(const EggProperties& egg);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _nameLocalizer;
    engine::Ref<engine::ui::Image> _eggIcon;
};
