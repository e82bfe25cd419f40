#pragma once

#include "hud/items/UIItemRow.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

// The card of stars: how many.
class UIItemRowStars : public UIItemRow {
public:
    void Fill(std::int32_t count);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::Text> _countText;
};
