#pragma once

#include "hud/items/UIItemRow.h"

#include "engine/ui/Forward.h"

#include <cstdint>

// The card of stars: how many.
class UIItemRowStars : public UIItemRow {
public:
    void Fill(std::int32_t count);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::Text> _countText;
};
