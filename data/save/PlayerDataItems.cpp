#include "data/save/PlayerData.h"

bool PlayerData::TryUseItem(ConsumableItemID id)
{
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
