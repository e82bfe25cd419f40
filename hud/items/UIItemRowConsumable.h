#pragma once

#include "data/vocabulary/ConsumableItemID.h"
#include "hud/items/UIItemRow.h"
#include "localisation/Forward.h"

#include "engine/ui/Forward.h"

#include <cstdint>

// The card of consumable items: the item's name and icon and how many.
class UIItemRowConsumable : public UIItemRow {
public:
    void Fill(ConsumableItemID id, std::int32_t count);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _nameLocalizer;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::ui::Image> _icon;
};
