#include "data/save/PlayerData.h"

void PlayerData::AddGifts(std::int32_t count)
{
    // The gifts and their goal, in one write.
    SaveBatch grant;
    _giftData.AddGifts(count);
    Save();
}

PlayerGiftData::GiftResult PlayerData::OpenGift()
{
    // The gift taken and counted, and everything it held, in one write.
    SaveBatch opening;
    PlayerGiftData::GiftResult result = _giftData.OpenGift();
    for (const ItemReceipt& receipt : result.itemReceipts)
        ProcessItemReceipt(receipt);
    Save();
    return result;
}
