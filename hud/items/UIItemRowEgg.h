#pragma once

#include "hud/items/UIItemRow.h"
#include "localisation/Forward.h"

#include "engine/ui/Forward.h"

// The card of an egg: its name and its large picture.
class UIItemRowEgg : public UIItemRow {
public:
    void Fill(const EggProperties& egg);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _nameLocalizer;
    engine::Ref<engine::ui::Image> _eggIcon;
};
