#pragma once

#include "data/ConsumableItemID.h"

#include <cstdint>
#include <vector>

// The consumable items in stock; every count stays within 0..9999.
class PlayerItemData {
public:
    static constexpr std::int32_t MAX_COUNT = 9999;

    struct ItemStock {
        ConsumableItemID id = ConsumableItemID::None;
        std::int32_t count = 0;

        template<typename Visitor>
        void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("count", count);
        }
    };

    const std::vector<ItemStock>& Items() const { return _items; }
    // Brings counts a save holds outside 0..9999 back inside.
    void Validate();

    template<typename Visitor>
    void Fields(Visitor& visitor)
    {
        visitor.Field("_items", _items);
    }

private:
    std::vector<ItemStock> _items;
};
