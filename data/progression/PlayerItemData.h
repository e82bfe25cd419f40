#pragma once

#include "data/Forward.h"
#include "data/vocabulary/ConsumableItemID.h"

#include <cstdint>
#include <string>
#include <vector>

// The consumable items in stock; every count stays within 0..9999. Granting receipts and using items
// go through here; the PlayerData operations around them write the save.
class PlayerItemData {
public:
    static constexpr std::int32_t MAX_COUNT = 9999;

    static constexpr const char* LOC_ROOT = "items/";
    static constexpr const char* LOC_NAME = "/name";
    static constexpr const char* LOC_NAME_PLURAL = "/name plural";
    static constexpr const char* LOC_DESCRIPTION = "/description";
    static constexpr const char* ICON_PATH = "Items/img_item_";

    struct ItemStock {
        ConsumableItemID id = ConsumableItemID::None;
        std::int32_t count = 0;

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("count", count);
        }
    };

    // Term keys and icon path of an item, built from its member name in lower case.
    static std::string GetItemNameLocKey(ConsumableItemID id);
    static std::string GetItemNamePluralLocKey(ConsumableItemID id);
    static std::string GetItemDescriptionLocKey(ConsumableItemID id);
    static std::string GetItemIconPath(ConsumableItemID id);

    const std::vector<ItemStock>& Items() const { return _items; }
    // The stock entry, appended with count 0 when missing; null for None.
    ItemStock* Get(ConsumableItemID id);
    // Whether an entry exists, without creating one.
    bool ContainsKey(ConsumableItemID id) const;
    // The stock; 0 for None.
    std::int32_t GetCount(ConsumableItemID id);
    // Not None and at least one in stock.
    bool CanItemBeUsed(ConsumableItemID id);
    // Adds to the stock and keeps it within 0..9999; nothing for None.
    void AddConsumable(ConsumableItemID id, std::int32_t amount);
    // Uses one item: sets its used flag, counts its goal, lowers the stock and reports the use. False
    // (and nothing changes) for None or an item out of stock.
    bool TryUseConsumable(ConsumableItemID id);
    // Grants the receipt by its kind (PlayerData::ProcessItemReceipt writes it, with the goals it
    // counts, as one step). A kind without a grant is logged and skipped; counted grants of nothing or
    // less are ignored.
    void ProcessItemReceipt(const ItemReceipt& receipt);

    // Brings counts a save holds outside 0..9999 back inside.
    void Validate();

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_items", _items); }

private:
    std::vector<ItemStock> _items;
};
