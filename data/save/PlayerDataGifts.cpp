#include "data/save/PlayerData.h"

void PlayerData::AddGifts(std::int32_t count)
{
    _giftData.AddGifts(count);
    Save();
}

PlayerGiftData::GiftResult PlayerData::OpenGift()
{
    PlayerGiftData::GiftResult result = _giftData.OpenGift();
    for (const ItemReceipt& receipt : result.itemReceipts)
        _itemData.ProcessItemReceipt(receipt);
    Save();
    return result;
}
