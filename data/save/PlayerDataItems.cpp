#include "data/save/PlayerData.h"

bool PlayerData::TryUseItem(ConsumableItemID id)
{
    // Its flag and goal write as they count: one write for the lot, the item taken with them.
    SaveBatch use;
    bool used = _itemData.TryUseConsumable(id);
    Save();
    return used;
}

void PlayerData::ProcessItemReceipt(const ItemReceipt& receipt)
{
    // The unlocks, stars and gifts write and count their goals on their own: one write for the lot.
    SaveBatch grant;
    _itemData.ProcessItemReceipt(receipt);
    Save();
}
