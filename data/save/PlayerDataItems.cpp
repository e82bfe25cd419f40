#include "data/save/PlayerData.h"

bool PlayerData::TryUseItem(ConsumableItemID id)
{
    bool used = _itemData.TryUseConsumable(id);
    Save();
    return used;
}

void PlayerData::ProcessItemReceipt(const ItemReceipt& receipt, bool saveWhenComplete)
{
    _itemData.ProcessItemReceipt(receipt);
    if (saveWhenComplete)
        Save();
}
